// The player's files in the browser: the data folder is an IndexedDB-backed folder (IDBFS), loaded before
// the game starts and written back shortly after every change the game makes there. The game writes a file
// to a temporary name and renames it over the old one; only the state after the rename is written back, in
// one IndexedDB transaction, so a page closed at any moment keeps the last whole save.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/save";
  ENV.XDG_DATA_HOME = folder; // where the game looks for its data folder
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  var state = { busy: false, again: false, timer: null, writes: 0, synced: 0, failed: 0 };
  // The write holding the player's latest choice, and the longest the game waited for one to reach
  // IndexedDB (what it shows next waits for it: commitSettled).
  var commit = { at: 0, since: null, longestMs: 0 };
  function write() {
    state.timer = null;
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    var upTo = state.writes;
    FS.syncfs(false, function (error) {
      state.busy = false;
      if (error) {
        state.failed++;
        console.warn("zartuga: saving to IndexedDB failed: " + error);
      } else {
        state.synced = upTo;
      }
      if (commit.since !== null && upTo >= commit.at) {
        // Stored, or failed to be: either way the game goes on (a failure must never freeze it).
        commit.longestMs = Math.max(commit.longestMs, performance.now() - commit.since);
        commit.since = null;
      }
      if (state.again) {
        state.again = false;
        write();
      }
    });
  }
  function changed(path) {
    if (path.indexOf(folder + "/") !== 0) {
      return;
    }
    state.writes++;
    // After the current call into the game returns, so the whole save (temporary file, rename, backup)
    // goes in one transaction.
    if (state.timer === null) {
      state.timer = setTimeout(write, 0);
    }
  }
  // Every save ends in a rename (and may remove a temporary file); the C library's calls go through these.
  var rename = FS.rename, unlink = FS.unlink, fsWrite = FS.write;
  // A choice is appended to the run's journal (".choices") with no rename after it.
  FS.write = function (stream) {
    var written = fsWrite.apply(this, arguments);
    if (stream && stream.path && stream.path.slice(-8) === ".choices") {
      changed(stream.path);
      commit.at = state.writes;
      if (commit.since === null) {
        commit.since = performance.now();
      }
    }
    return written;
  };
  FS.rename = function (from, to) {
    rename(from, to);
    changed(to);
  };
  FS.unlink = function (path) {
    unlink(path);
    changed(path);
  };
  Module.zartugaStorage = {
    state: state,
    // Everything written so far has reached IndexedDB.
    settled: function () { return !state.busy && state.timer === null && state.synced === state.writes; },
    commit: commit,
    commitSettled: function () { return commit.since === null; },
    flush: function () {
      if (state.timer !== null) {
        clearTimeout(state.timer);
      }
      write();
    },
  };
  addEventListener("pagehide", function () { Module.zartugaStorage.flush(); });
  addRunDependency("zartuga-save");
  function load() {
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn("zartuga: reading the saved game from IndexedDB failed: " + error);
      }
      removeRunDependency("zartuga-save");
    });
  }
  // Two tabs on one IndexedDB would each write back their own copy of the data folder over the other's, as
  // two copies of the desktop game on one folder would: a tab holds a lock for its whole life, and a second
  // tab waits for it (saying so) and starts on the saves the first one left once that tab is closed. Without
  // Web Locks (an old browser, or a page that is not a secure context) the tab starts as it always did.
  if (!(navigator.locks && navigator.locks.request)) {
    load();
    return;
  }
  var forever = function () { return new Promise(function () {}); };
  var lockName = "zartuga-data-folder";
  navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
    if (lock) {
      load();
      return forever();
    }
    Module.zartugaStorage.waiting = true;
    var status = document.getElementById("status");
    if (status) {
      status.textContent = "ザルトゥーガは別のタブで開いています。そちらを閉じると、ここで始まります。";
    }
    return navigator.locks.request(lockName, function () {
      Module.zartugaStorage.waiting = false;
      if (status) {
        status.textContent = "読み込み中…";
      }
      load();
      return forever();
    });
  });
});
