// The player's files in the browser: the data folder is an IndexedDB-backed folder (IDBFS), loaded before
// the game starts and written back shortly after every change the game makes there. The game writes a file
// to a temporary name and renames it over the old one; only the state after the rename is written back, in
// one IndexedDB transaction, so a page closed at any moment keeps the last whole save. A write back that
// IndexedDB refuses (over the quota, the database closed or refused) shows the game's save notice and is
// tried again until one works; after a load that failed nothing is written back, as that would replace the
// saves the page could not read.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/save";
  ENV.XDG_DATA_HOME = folder; // where the game looks for its data folder
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  // `failing`: the last write back was refused, so the game shows its save notice; it is tried again every
  // `retryMs` until one works.
  var state = { busy: false, again: false, timer: null, writes: 0, synced: 0, failed: 0, failing: false,
    loadFailed: false };
  var retryMs = 1000;
  // The write holding the player's latest choice, and the longest the game waited for one to reach
  // IndexedDB (what it shows next waits for it: commitSettled).
  var commit = { at: 0, since: null, longestMs: 0 };
  var current = null; // the write back on its way: { upTo, error }
  function finish(sync, error) {
    if (!sync || sync !== current) {
      return; // told already (a transaction that aborted, then IDBFS's own word)
    }
    current = null;
    state.busy = false;
    if (error) {
      state.failed++;
      if (!state.failing) {
        console.warn("zartuga: saving to IndexedDB failed (trying again until it works): " + error);
      }
      state.failing = true;
      // A connection the browser closed is never good again: the next try opens a new one.
      Object.keys(IDBFS.dbs).forEach(function (name) {
        try {
          IDBFS.dbs[name].close();
        } catch (e) {
          // closed already
        }
      });
      IDBFS.dbs = {};
      if (state.timer === null) {
        state.timer = setTimeout(write, retryMs);
      }
    } else {
      if (state.failing && !state.loadFailed) {
        console.info("zartuga: saving to IndexedDB works again");
      }
      state.synced = sync.upTo;
      state.failing = false;
    }
    if (commit.since !== null && sync.upTo >= commit.at) {
      // Stored, or refused (the save notice says so): either way the game goes on, it never freezes.
      commit.longestMs = Math.max(commit.longestMs, performance.now() - commit.since);
      commit.since = null;
    }
    if (state.again) {
      state.again = false;
      write();
    }
  }
  function write() {
    if (state.timer !== null) {
      clearTimeout(state.timer);
      state.timer = null;
    }
    if (state.loadFailed) {
      // The saves in IndexedDB were never read: writing this folder back would replace them with it.
      state.failing = true;
      commit.since = null; // nothing will be stored: the game must not wait for it
      return;
    }
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    var sync = { upTo: state.writes, error: null };
    current = sync;
    FS.syncfs(false, function (error) { finish(sync, error || sync.error); });
  }
  // IDBFS loses some of IndexedDB's refusals: a failed request reaches it as no error at all, and a
  // transaction that aborts (a write over the quota) never calls back. Each transaction it opens is watched
  // here too, so every refusal reaches the write back on its way, which then ends.
  function watch(db) {
    var transaction = db.transaction;
    db.transaction = function () {
      var t = transaction.apply(db, arguments);
      var sync = current;
      t.addEventListener("error", function (e) {
        if (sync && !sync.error) {
          sync.error = (e.target && e.target.error) || new Error("IndexedDB refused a write");
        }
      });
      t.addEventListener("abort", function () {
        finish(sync, t.error || (sync && sync.error) || new Error("IndexedDB gave the write up"));
      });
      return t;
    };
  }
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    getDB(name, function (error, db) {
      if (!error && !db) {
        error = new Error("IndexedDB refused to open the saved game");
      }
      if (db && !db.zartugaWatched) {
        db.zartugaWatched = true;
        watch(db);
      }
      callback(error, db);
    });
  };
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
        state.loadFailed = true;
        state.failing = true;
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
