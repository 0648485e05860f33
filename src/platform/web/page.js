// Asks the browser to keep the player's saves when it runs short of room: after the first save, when there
// is something worth keeping (a browser may grant it only to a page the player has used). The save path
// itself is the storage script's; this only listens for its first rename into the data folder.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var asked = false;
  var rename = FS.rename;
  Module.zartugaPersist = { asked: false, granted: null };
  FS.rename = function (from, to) {
    rename(from, to);
    if (!asked && to.indexOf("/save/") === 0) {
      asked = true;
      Module.zartugaPersist.asked = true;
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function (granted) {
          Module.zartugaPersist.granted = granted;
        }, function () {});
      }
    }
  };
});
