// Runs inside the game's module before its main(): the player's data folder
// lives in the browser's IndexedDB. It is mounted at /save and read back
// before the game starts; Module.skyswingSave() (called by the game after
// every change of its save files) writes it back.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('skyswing-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('skyswing: cannot read the saved game: ' + error);
    removeRunDependency('skyswing-save');
  });
});

(function () {
  var saving = false;
  var again = false;
  // One copy at a time; changes made while one runs are copied right after.
  Module.skyswingSave = function () {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.error('skyswing: cannot save the game: ' + error);
      Module.skyswingSaves = (Module.skyswingSaves || 0) + 1;
      if (again) {
        again = false;
        Module.skyswingSave();
      }
    });
  };
  // Whether a change is still on its way to IndexedDB.
  Module.skyswingSaving = function () { return saving || again; };
})();
