// Runs in the page before the program starts.

// The query string gives the options a player or a tester needs: ?scene=Flatheads&seed=7 plays
// as --scene Flatheads --seed 7, and ?boot-debug is a flag. Nothing else passes, since a link
// could otherwise name the player's files (?log=/data/user.dat would append the log to them),
// and a flag takes no value, which would be an argument of its own. True: takes a value.
var fromQuery = { scene: true, seed: true, renderer: true, ads: true, 'boot-debug': false };
Module['arguments'] = ['--data-dir', '/data'];
new URLSearchParams(location.search).forEach(function (value, key) {
  if (!Object.prototype.hasOwnProperty.call(fromQuery, key) || fromQuery[key] !== (value !== '')) {
    console.warn('squish: ?' + key + (value !== '' ? '=…' : '') + ' is refused: a link gives only ' +
      '?scene=NAME, ?seed=N, ?renderer=KIND, ?ads=MODE and ?boot-debug');
    return;
  }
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
// The art file streams in beside the program, read piece by piece as it arrives and put together
// once, in the program's own folder where it looks. Reading yields to the page every few
// milliseconds (a fast network hands over every piece at once), and the program starts in a task
// of its own. Without the file the program paints the art itself, slowly, and says so.
Module['preRun'].push(function () {
  addRunDependency('art');
  var later = function () { return new Promise(function (ok) { setTimeout(ok, 0); }); };
  // From the build's own folder, with the program's files (app.js says where that is).
  fetch(Module.locateFile ? Module.locateFile('art.pack') : 'art.pack').then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    var reader = response.body.getReader();
    var pieces = [];
    var size = 0;
    var slice = function () {
      var until = performance.now() + 8;
      var read = function () {
        return reader.read().then(function (piece) {
          if (piece.done) return;
          pieces.push(piece.value);
          size += piece.value.length;
          return performance.now() < until ? read() : later().then(slice);
        });
      };
      return read();
    };
    return slice().then(function () {
      var art = new Uint8Array(size);
      for (var i = 0, at = 0; i < pieces.length; at += pieces[i++].length) art.set(pieces[i], at);
      FS.writeFile('/art.pack', art, { canOwn: true });
    });
  }).catch(function (err) {
    console.warn('squish: the art file cannot be fetched (' + err + ')');
  }).then(later).then(function () {
    removeRunDependency('art');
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
