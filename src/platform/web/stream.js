// The pictures and sounds the first screen does not need stream in behind it, in the order play needs
// them (the build's table, window.zartugaBuild, lists them), into the same folder the start-up package
// fills. They travel in parts of a few files each (tools/web/site.sh). A screen waits until the files it
// shows have come (the game asks `ready` before loading it), and the part of a file the game asked for
// before it came is fetched next. Once everything is here the service worker is registered, so it keeps
// what the page fetched instead of fetching the build a second time.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var build = window.zartugaBuild || { stream: [], files: {}, parts: [], needs: {} };
  var folder = "/game/resources/";
  var queue = build.parts.map(function (part, i) { return i; });
  var arrived = {};
  var total = 0, done = 0, running = 0, retrying = 0, failures = 0, inFlight = 0;
  var everything = build.stream.filter(function (path) { return path.indexOf("Music/") !== 0; });
  build.stream.forEach(function (path) { total += build.files[path][2]; });
  function stem(path) { return path.slice(0, path.lastIndexOf(".")); }
  var stream = {
    started: false,
    finished: build.parts.length === 0,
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
    // A resource path without its extension ("Monster/12"): its part moves to the front of the queue.
    missed: function (resource) {
      for (var i = 0; i < build.stream.length; i++) {
        var path = build.stream[i];
        var waiting = queue.indexOf(build.files[path][0]);
        if (stem(path) === resource && waiting >= 0) {
          stream.asked.push(path);
          queue.splice(waiting, 1);
          queue.unshift(build.files[path][0]);
          return;
        }
      }
    },
    // Whether a resource path without its extension ("Music/Menu") is a file still on its way.
    coming: function (resource) {
      for (var i = 0; i < build.stream.length; i++) {
        var path = build.stream[i];
        if (!arrived[path] && stem(path) === resource) {
          return true;
        }
      }
      return false;
    },
    progress: function () { return total > 0 ? done / total : 1; },
    start: function () {
      if (!stream.started) {
        stream.started = true;
        // Over the network two at a time keep the link busy between parts while the order still holds;
        // from the service worker's copy (a page loaded before) the parts come off the device, as fast as
        // the page can take them.
        var fromDevice = navigator.serviceWorker && navigator.serviceWorker.controller;
        inFlight = fromDevice ? 4 : 2;
        stream.pump();
      }
    },
    // Called by the game each frame: the next parts are asked for from the frame, after what it drew, so a
    // download behind the first screen never starts ahead of the game itself. A hidden page draws no
    // frames: there each part that comes asks for the next.
    pump: function () {
      while (stream.started && running < inFlight && queue.length > 0) {
        next();
      }
      if (stream.started && queue.length === 0) {
        next(); // the end, once the last one has come
      }
    },
  };
  Module.zartugaStream = stream;

  function store(part, bytes) {
    build.parts[part][1].forEach(function (path) {
      var place = build.files[path];
      var file = folder + path;
      FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
      // The file is a view of the part's bytes, not a copy of them.
      FS.writeFile(file, new Uint8Array(bytes, place[1], place[2]), { canOwn: true });
      arrived[path] = true;
      done += place[2];
    });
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
    var part = queue.shift();
    running++;
    fetch(build.parts[part][0]).then(function (response) {
      if (!response.ok) {
        throw new Error(response.status + " " + response.statusText);
      }
      return response.arrayBuffer();
    }).then(function (bytes) {
      store(part, bytes);
    }).catch(function (error) {
      // Tried again later, behind the others: a phone's connection comes and goes.
      console.warn("zartuga: " + build.parts[part][0] + " did not arrive: " + error);
      failures++;
      retrying++;
      setTimeout(function () { retrying--; queue.push(part); stream.pump(); }, Math.min(30000, 1000 * failures));
    }).then(function () {
      running--;
      if (document.hidden || queue.length === 0) {
        stream.pump();
      }
    });
  }
});
