// Runs in the page before the program starts.

// The query string is the command line: ?scene=Flatheads&seed=7 plays as
// --scene Flatheads --seed 7, and a key with no value (?boot-debug) is a flag.
Module['arguments'] = ['--data-dir', '/data'];
new URLSearchParams(location.search).forEach(function (value, key) {
  Module['arguments'].push('--' + key);
  if (value !== '') Module['arguments'].push(value);
});

// The data folder lives in memory and is kept in IndexedDB: read back in full before the game
// starts, and written through after every change the game commits (Files::WriteThrough). One
// copy runs at a time; a change made during one is copied by another right after it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('squish: the saved game cannot be read (' + err + '); starting afresh');
    removeRunDependency('data');
  });
});
var dataWrite = { running: false, again: false };
Module['writeData'] = function () {
  if (dataWrite.running) {
    dataWrite.again = true;
    return;
  }
  dataWrite.running = true;
  FS.syncfs(false, function (err) {
    dataWrite.running = false;
    if (err) console.warn('squish: the game cannot be saved in this browser (' + err + ')');
    if (dataWrite.again) {
      dataWrite.again = false;
      Module['writeData']();
    }
  });
};

// Browsers hold sound back until the player has touched the page; SDL resumes it on a touch's
// start, which does not count as such a touch on phones, so it is resumed on its end too. The
// game opens its sound there too, at the first such touch: opened at the start it would only
// lengthen the wait for the first frame.
['touchend', 'pointerup', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    if (Module['_squish_open_audio']) Module['_squish_open_audio']();
    var audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, true);
});
