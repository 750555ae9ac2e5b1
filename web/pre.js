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
//
// Each copy writes the whole folder, so two tabs playing at once would each write over the
// other's points. One tab plays at a time: it holds the lock "squish play" for as long as it is
// open. A tab that finds the lock held says so and offers to take it over; the tab it is taken
// from stops, writes nothing more and says so too. The playing tab also holds "squish data" from
// before it reads the folder until its last write has ended, so the tab that takes over reads
// the folder after the other's last write.
var locks = navigator.locks;
var dataWrite = { running: false, again: false, stopped: false, release: function () {} };

function holdData(then) {
  if (!locks) return then();
  locks.request('squish data', function () {
    return new Promise(function (release) {
      dataWrite.release = release;
      then();
    });
  });
}

// A notice over the whole page, with one button.
function tabNotice(text, label, onPress) {
  var box = document.createElement('div');
  box.id = 'tab-notice';
  box.style.cssText = 'position:fixed;inset:0;display:flex;flex-direction:column;gap:24px;' +
    'align-items:center;justify-content:center;background:#000;color:#eee;' +
    'font:18px sans-serif;text-align:center;padding:24px;z-index:10;touch-action:manipulation';
  var line = document.createElement('p');
  line.textContent = text;
  var button = document.createElement('button');
  button.id = 'tab-notice-button';
  button.textContent = label;
  button.style.cssText = 'font:18px sans-serif;padding:12px 28px;border-radius:24px;border:0';
  button.addEventListener('click', function () {
    box.remove();
    onPress();
  });
  box.append(line, button);
  document.body.append(box);
}

// Calls `play` once this tab holds the play lock, asking the player first when another tab has
// it. Where the browser has no Web Locks, the tab plays at once, as it always did.
function playHere(play) {
  if (!locks) return play();
  var held = function (lock) {
    if (!lock) return null;
    play();
    return new Promise(function () {});  // held until the tab closes or is taken over
  };
  var lost = function (e) {
    if (!e || e.name !== 'AbortError') return;
    dataWrite.stopped = true;
    if (!dataWrite.running) dataWrite.release();
    if (Module['pauseMainLoop']) Module['pauseMainLoop']();
    tabNotice('squish is now playing in another tab. This one has stopped and saves nothing.',
      'Play here', function () { location.reload(); });
  };
  locks.request('squish play', { ifAvailable: true }, function (lock) {
    if (lock) return held(lock);
    tabNotice('squish is open in another tab', 'Play here', function () {
      locks.request('squish play', { steal: true }, held).catch(lost);
    });
    return null;
  }).catch(lost);
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('data');
  playHere(function () {
    holdData(function () {
      FS.syncfs(true, function (err) {
        if (err) console.warn('squish: the saved game cannot be read (' + err + '); starting afresh');
        removeRunDependency('data');
      });
    });
  });
});
// The art file streams in beside the program, read piece by piece as it arrives and put together
// once, in the program's own folder where it looks. Reading yields to the page every few
// milliseconds (a fast network hands over every piece at once), and the program starts in a task
// of its own. Without the file the program paints the art itself, slowly, and says so.
Module['preRun'].push(function () {
  addRunDependency('art');
  var later = function () { return new Promise(function (ok) { setTimeout(ok, 0); }); };
  // From the build's own folder, with the program's files (app.js says where that is), once the
  // page knows it runs the build it should.
  (Module['buildReady'] || Promise.resolve()).then(function () {
    return fetch(Module.locateFile ? Module.locateFile('art.pack') : 'art.pack');
  }).then(function (response) {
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
Module['writeData'] = function () {
  if (dataWrite.stopped) return;
  if (dataWrite.running) {
    dataWrite.again = true;
    return;
  }
  dataWrite.running = true;
  FS.syncfs(false, function (err) {
    dataWrite.running = false;
    if (err) console.warn('squish: the game cannot be saved in this browser (' + err + ')');
    if (dataWrite.stopped) {
      dataWrite.release();
    } else if (dataWrite.again) {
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
