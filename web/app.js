// squish as an app on a phone: kept for play offline by the service worker, a new build taken at
// the next start, the saved game kept from eviction, the screen awake while a level plays and the
// phone's back gesture as the back key. Runs before the program's script, from the build's own
// folder, which holds the program's files too.
(function () {
  var build = document.currentScript.src.replace(/[^/]*$/, '');
  // Emscripten would look for its data file beside the page.
  Module.locateFile = function (path) { return build + path; };

  var sw = navigator.serviceWorker;
  // The game starts once the page knows it is of the build it should run: a newer build that
  // waited for this start takes over first, and the page starts again as that build. The browser
  // may also hand over by itself while a reload is on its way, once the page before it is gone:
  // the worker that served this page is then no longer the one in charge. (Once only, should a
  // browser tell the two apart wrongly.)
  function startAgain() {
    if (sessionStorage.getItem('squish-started-again') === build) return false;
    sessionStorage.setItem('squish-started-again', build);
    location.reload();
    return true;
  }
  var never = new Promise(function () {});
  // Asked again while it has not come (the browser may hold the hand-over back while the worker
  // before is busy); a page that waited ten seconds plays its own build after all. A hand-over
  // that comes later, before the program runs, still starts the page again: the new worker
  // keeps none of this build's files, and the program's art is yet to come.
  function takeOver(reg) {
    return new Promise(function (start) {
      var asked = 0;
      sw.addEventListener('controllerchange', function () {
        if (!Module.calledRun) location.reload();
      });
      (function ask() {
        if (++asked > 20) {
          console.warn('squish: the new version did not take over; it starts next time');
          return start();
        }
        if (reg.waiting) reg.waiting.postMessage('take over');
        setTimeout(ask, 500);
      })();
    });
  }
  // A hand-over may also come while the page is on its way, served by the worker before: the
  // page then finds the new worker in charge, perhaps still activating. Once activated, a worker
  // keeps its own build's cache alone, so a page whose build has none left is of an older build.
  var cacheName = 'squish-' + build.split('/').slice(-2)[0];
  function activated(worker) {
    return new Promise(function (done) {
      if (!worker || worker.state !== 'activating') return done();
      worker.addEventListener('statechange', function () { if (worker.state !== 'activating') done(); });
    });
  }
  var ready = !sw || !sw.controller ? Promise.resolve() : sw.getRegistration().then(function (reg) {
    if (!reg) return;
    if (reg.waiting) return takeOver(reg);
    return activated(reg.active).then(function () { return caches.has(cacheName); }).then(function (kept) {
      if ((reg.active !== sw.controller || !kept) && startAgain()) return never;
    });
  }, function () {});
  // The art file is fetched only then (pre.js): 17 MB streamed through the worker in charge would
  // hold back the hand-over to a newer one.
  Module.buildReady = ready;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    Module.addRunDependency('build');
    ready.then(function () { Module.removeRunDependency('build'); });
  });

  // The worker comes once the program runs: its first copy of the build is then the HTTP cache's,
  // not a second download beside the page's own. Registering also looks for a newer build, and
  // so does each return to the game; one that arrives while the game is open waits for its next
  // start.
  function watch(reg) {
    var told = false;
    function tell() {
      if (told || !reg.waiting || !sw.controller) return;
      told = true;
      newBuildReady();
    }
    function follow(worker) {
      if (worker) worker.addEventListener('statechange', tell);
    }
    follow(reg.installing);
    reg.addEventListener('updatefound', function () { follow(reg.installing); });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') reg.update().catch(function () {});
    });
    tell();
  }
  Module.postRun = Module.postRun || [];
  if (sw) {
    Module.postRun.push(function () {
      sw.register('sw.js').then(watch, function (e) {
        console.warn('squish: no offline play in this browser (' + e.message + ')');
      });
    });
  }

  // The splash stays behind the canvas until the program's first frames cover it; then the page's
  // black shows around the game again.
  Module.postRun.push(function () {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { document.getElementById('splash').remove(); });
    });
  });

  function newBuildReady() {
    var text = 'A new version of squish is ready: it starts next time.';
    console.log('squish: ' + text);
    var note = document.createElement('div');
    note.id = 'update';
    note.setAttribute('role', 'status');
    note.textContent = text;
    document.body.appendChild(note);
    setTimeout(function () { note.remove(); }, 8000);
  }

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      console.log(granted ? 'squish: storage is persistent: the browser keeps the saved game'
        : 'squish: storage is not persistent: the browser may clear the saved game when space runs short');
    });
  }

  // The program says when a level starts and ends. While one plays the screen stays on, and the
  // page keeps a history entry of its own, so the back gesture comes to the game, not the browser.
  var playing = false;
  var held = null; // the wake lock
  var asking = false;
  var shown = function () { return document.visibilityState === 'visible'; };
  function keepAwake() {
    if (!playing || held || asking || !shown() || !navigator.wakeLock) return;
    asking = true;
    navigator.wakeLock.request('screen').then(function (lock) {
      asking = false;
      held = lock;
      lock.addEventListener('release', function () { if (held === lock) held = null; });
      if (!playing || !shown()) letSleep(); // left the level, or the tab, while it was asked for
    }, function () { asking = false; });
  }
  function letSleep() {
    if (held) held.release();
    held = null;
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') keepAwake(); else letSleep();
  });

  var levelEntry = { squishLevel: true };
  Module.onLevel = function (level) {
    playing = level;
    if (level) {
      history.pushState(levelEntry, '');
      keepAwake();
    } else {
      letSleep();
      if (history.state && history.state.squishLevel) history.back();
    }
  };
  addEventListener('popstate', function () {
    if (!playing) return;
    // The entry stays until the game has left the level: a back the game does not take (a fade
    // covers the screen) must not leave the page.
    history.pushState(levelEntry, '');
    Module._squish_back();
  });
})();
