// The pictures and sounds the first screen does not need stream in behind it, in the order play needs
// them (the build's table, window.zartugaBuild, lists them), into the same folder the start-up package
// fills. A screen waits until the files it shows have come (the game asks `ready` before loading it), and a
// file the game asked for before it came is fetched next. Once everything is here the service worker is
// registered, so it keeps what the page fetched instead of fetching the build a second time.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var build = window.zartugaBuild || { stream: [], files: {}, needs: {} };
  var folder = "/game/resources/";
  var queue = build.stream.slice();
  var arrived = {};
  var total = 0, done = 0, running = 0, retrying = 0, failures = 0, at = 0;
  var everything = build.stream.filter(function (path) { return path.indexOf("Music/") !== 0; });
  build.stream.forEach(function (path) { total += build.files[path][1]; });
  var stream = {
    started: false,
    finished: build.stream.length === 0,
    asked: [],
    arrived: arrived,
    // Whether every file the scene shows is here; a scene the table does not know waits for every picture
    // and sound.
    ready: function (scene) {
      var needs = build.needs[scene] || everything;
      for (var i = 0; i < needs.length; i++) {
        if (!arrived[needs[i]]) {
          return false;
        }
      }
      return true;
    },
    // A resource path without its extension ("Monster/12"): its file moves to the front of the queue.
    missed: function (resource) {
      for (var i = 0; i < queue.length; i++) {
        var path = queue[i];
        if (path.slice(0, path.lastIndexOf(".")) === resource) {
          stream.asked.push(path);
          queue.splice(i, 1);
          queue.unshift(path);
          return;
        }
      }
    },
    // Whether a resource path without its extension ("Music/Menu") is a file still on its way.
    coming: function (resource) {
      for (var i = 0; i < build.stream.length; i++) {
        var path = build.stream[i];
        if (!arrived[path] && path.slice(0, path.lastIndexOf(".")) === resource) {
          return true;
        }
      }
      return false;
    },
    progress: function () { return total > 0 ? done / total : 1; },
    start: function () {
      if (!stream.started) {
        stream.started = true;
        // Over the network two at a time keep the link busy between files while the order still holds;
        // from the service worker's copy (a page loaded before) the files come off the device, as fast as
        // the page can take them.
        var fromDevice = navigator.serviceWorker && navigator.serviceWorker.controller;
        at = fromDevice ? 8 : 2;
        stream.pump();
      }
    },
    // Called by the game each frame: the next files are asked for from the frame, after what it drew, so a
    // download behind the first screen never starts ahead of the game itself. A hidden page draws no
    // frames: there each file that comes asks for the next.
    pump: function () {
      while (stream.started && running < at && queue.length > 0) {
        next();
      }
      if (stream.started && queue.length === 0) {
        next(); // the end, once the last one has come
      }
    },
  };
  Module.zartugaStream = stream;

  function store(path, bytes) {
    var file = folder + path;
    FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
    FS.writeFile(file, new Uint8Array(bytes));
    arrived[path] = true;
    done += build.files[path][1];
  }
  function next() {
    if (queue.length === 0) {
      if (running === 0 && retrying === 0 && !stream.finished) {
        stream.finished = true;
        if (Module.zartugaStreamed) {
          Module.zartugaStreamed();
        }
      }
      return;
    }
    var path = queue.shift();
    running++;
    fetch(build.files[path][0]).then(function (response) {
      if (!response.ok) {
        throw new Error(response.status + " " + response.statusText);
      }
      return response.arrayBuffer();
    }).then(function (bytes) {
      store(path, bytes);
    }).catch(function (error) {
      // Tried again later, behind the others: a phone's connection comes and goes.
      console.warn("zartuga: " + path + " did not arrive: " + error);
      failures++;
      retrying++;
      setTimeout(function () { retrying--; queue.push(path); stream.pump(); }, Math.min(30000, 1000 * failures));
    }).then(function () {
      running--;
      if (document.hidden || queue.length === 0) {
        stream.pump();
      }
    });
  }
});
