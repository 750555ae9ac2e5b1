// The web build as an app on the phone's home screen, checked along play.mjs's visit: the browser
// finds it installable, it starts and plays with no network once it has been loaded, it asks once
// per start for storage the browser does not evict, it keeps the screen awake while a level plays
// and lets go in the menu and in a hidden tab, it vibrates on a pop only while the options' switch is on, and the
// phone's back gesture leaves a level for the menu.
//
// The page's vibrator and wake lock are stand-ins that note each call (headless chromium has
// neither), put in before the page's own scripts run.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { sleep } from './phone.mjs';
import { readInt } from './store.mjs';

function standIns() {
  const seen = { vibrations: [], lock: null, requests: 0 };
  Navigator.prototype.vibrate = function (pattern) {
    seen.vibrations.push(pattern);
    return true;
  };
  const wakeLock = {
    request: async (type) => {
      const lock = new EventTarget();
      Object.assign(lock, { type, released: false });
      lock.release = async () => {
        if (lock.released) return;
        lock.released = true;
        lock.dispatchEvent(new Event('release'));
      };
      seen.requests += 1;
      seen.lock = lock;
      return lock;
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock, configurable: true });
  Object.defineProperty(globalThis, Symbol.for('webtest.device'), { value: seen });
}

// A look that fails (the page between two documents) counts as not yet.
export async function until(what, seconds, test) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100))
    if (await test().catch(() => false)) return;
  throw new Error(`${what} within ${seconds} s`);
}

// Now and then a tap goes missing on a loaded machine, on any page of the game, whatever the
// page's own frames do (seen as often on the page from before the app's files came). A tap whose
// screen has not come within a few seconds is said and made again, twice at most.
export async function tapFor(phone, waitFor, at, screens, seconds) {
  for (let tries = 1; ; ++tries) {
    await phone.tap(at);
    try {
      return await waitFor(phone, screens, tries < 3 ? 4 : seconds);
    } catch (e) {
      if (tries === 3) throw e;
      console.log(`web test: the tap at ${at} was not taken (${e.message}); tapping again`);
    }
  }
}

const deviceState = (page) => page.evaluate(() => {
  const seen = globalThis[Symbol.for('webtest.device')];
  return { vibrations: seen.vibrations.length, awake: !!seen.lock && !seen.lock.released, requests: seen.requests };
});

// From the native menu that shows the first point (play.mjs's reference run): the options with
// vibration switched off, back to the menu, into Pop, whose tutorial is done now, so its pores lie
// in rows: a pinch on the pimple of the middle row (world x -1.1, as the first set lays it out),
// then Escape back to the menu. The taps and touches are recorded, and screens taken to wait for.
const script = (dir) => `wait-ui btnOptions
wait 1
tap-ui btnOptions
wait-ui btnVibrationOff
wait 1
screenshot ${dir}/vibration-on.png
wait 0.5
tap-ui btnVibrationOff
wait-ui btnVibrationOn
wait 1
screenshot ${dir}/vibration-off.png
wait 0.5
tap-ui btnCloseOptions
wait-ui btnLevelSelect
wait 1
tap-ui btnLevelSelect
wait-ui btnPop
wait 1
tap-ui btnPop
wait-ui btnBack
wait 1
down 0 world -1.4 -3.25
down 1 world -0.8 -3.25
wait 0.05
move 0 world -1.15 -3.25
move 1 world -1.05 -3.25
wait 3
up 0
up 1
wait 0.5
key down Escape
key up Escape
wait-ui btnLevelSelect
wait 1
screenshot ${dir}/menu2.png
`;

// A square of device pixels around a tap (multiples of three, as play.mjs's regions are).
const around = ([x, y], half) => {
  const third = (v) => Math.round(v / 3) * 3;
  return { x: third(x - half), y: third(y - half), w: third(2 * half), h: third(2 * half) };
};

export class AppChecks {
  constructor({ phone, native, out, waitFor, pinchUntilPopped, ref }) {
    Object.assign(this, { phone, waitFor, pinchUntilPopped, ref, persistLines: [] });
    this.reference(native, join(out, 'native'), join(out, 'native-app'));
    phone.page.on('console', (m) => {
      if (/^squish: storage is (not )?persistent/.test(m.text())) this.persistLines.push(m.text());
    });
  }

  reference(binary, played, dir) {
    rmSync(dir, { recursive: true, force: true });
    mkdirSync(dir, { recursive: true });
    cpSync(join(played, 'data'), join(dir, 'data'), { recursive: true });
    writeFileSync(join(dir, 'app.play'), script(dir));
    execFileSync(binary, ['--headless', '--seed', '0', '--data-dir', join(dir, 'data'), '--play',
      join(dir, 'app.play'), '--record', join(dir, 'app.rec')], { timeout: 60000, stdio: 'pipe' });
    const files = {};
    for (const f of readdirSync(join(dir, 'data'))) if (f.startsWith('prefs.db')) files[`/${f}`] = readFileSync(join(dir, 'data', f));
    if (readInt(files, 'ScoreTotal') !== 2) throw new Error('the native run did not pop the pimple of the middle row');
    const points = readFileSync(join(dir, 'app.rec'), 'utf8').split('\n')
      .filter((l) => /^(down|move) /.test(l)).map((l) => l.split(' ').slice(2).map(Number));
    if (points.length !== 9) throw new Error(`native run recorded ${points.length} touches, not 9`);
    const [options, vibrationOff, close, play, pop, down0, down1, pinch0, pinch1] = points;
    const screen = (name) => PNG.sync.read(readFileSync(join(dir, `${name}.png`)));
    const toggle = around(vibrationOff, 60);
    this.native = {
      taps: { options, vibrationOff, close, play, pop },
      pinch: { down0, down1, pinch0, pinch1 },
      vibrationOn: [screen('vibration-on'), toggle],
      vibrationOff: [screen('vibration-off'), toggle],
      menu2: screen('menu2'),
    };
  }

  // On the menu of a first visit: the browser must find the page installable and its worker in
  // charge; then the network goes and the page starts again, to the same menu.
  async offlineStart(menu) {
    const { phone } = this;
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    const { installabilityErrors } = await phone.cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length)
      throw new Error(`not installable: ${installabilityErrors.map((e) => e.errorId).join(', ')}`);
    if (!(await phone.page.evaluate(() => !!navigator.serviceWorker.controller)))
      throw new Error('no service worker controls the page after its first visit');
    await phone.page.evaluateOnNewDocument(standIns);
    this.persistLines.length = 0;
    await phone.page.setOfflineMode(true);
    await phone.page.reload({ waitUntil: 'load' });
    await this.waitFor(phone, { 'the menu, offline': menu }, 60);
    // As the reference run taps, a second after the menu is ready: its fade-in is over by then.
    await sleep(1000);
    if (this.persistLines.length !== 1)
      throw new Error(`the start logged ${this.persistLines.length} lines on persistent storage, not 1`);
  }

  async expect(what, test) {
    const state = await deviceState(this.phone.page);
    if (!test(state)) throw new Error(`${what} (vibrations ${state.vibrations}, screen kept awake: ${state.awake})`);
  }

  // In a level: the screen is kept awake.
  inLevel() {
    return this.expect('the level did not keep the screen awake', (s) => s.awake);
  }

  // In a level: another tab in front lets the screen sleep, this one back in front keeps it
  // awake again.
  async hiddenAndBack() {
    const { phone } = this;
    const awake = async () => (await deviceState(phone.page)).awake;
    const other = await phone.browser.newPage();
    await other.bringToFront();
    await until('a hidden tab still kept the screen awake', 10, async () => !(await awake()));
    await phone.page.bringToFront();
    await other.close();
    await until('the level back in front did not keep the screen awake', 10, awake);
  }

  // After the first pop, with vibration on as it starts.
  vibrated() {
    return this.expect('the pop did not vibrate with the switch on', (s) => s.vibrations > 0);
  }

  // From the menu: vibration switched off in the options, into Pop, a pop that does not vibrate,
  // and the back gesture to the menu, where the screen may sleep again.
  async switchedOffAndBack(regions) {
    const { phone, native, ref } = this;
    const tap = (at, screens, seconds) => tapFor(phone, this.waitFor, at, screens, seconds);
    await tap(native.taps.options, { 'the options, vibration on': native.vibrationOn }, 15);
    await tap(native.taps.vibrationOff, { 'the options, vibration off': native.vibrationOff }, 15);
    await sleep(300);
    await tap(native.taps.close, { 'the menu': [ref.screens.menu1, regions.score] }, 15);
    await sleep(500);
    await tap(native.taps.play, { 'the level select': [ref.screens.levels, regions.levels] }, 15);
    await sleep(300);
    await tap(native.taps.pop, { 'the level': [ref.screens.level, regions.level] }, 20);
    await this.inLevel();
    await this.hiddenAndBack();
    const before = (await deviceState(phone.page)).vibrations;
    await sleep(500);
    await this.pinchUntilPopped(phone, native.pinch, 2);
    await this.expect('the pop vibrated with the switch off', (s) => s.vibrations === before);
    await phone.page.goBack();
    await this.waitFor(phone, { 'the menu after the back gesture': [native.menu2, regions.score] }, 20);
    await this.expect('the menu kept the screen awake', (s) => !s.awake);
  }
}
