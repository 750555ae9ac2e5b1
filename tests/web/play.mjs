// Plays the web build as a player on a phone would: the first-run finger choice, Pop from the
// menu, a two-finger pinch on the tutorial pimple until it pops, then a reload, after which the
// store must still hold the point and the menu must show it. Fails on any console or page error.
// Prints the download size, the time to the menu and the frame times of the pop.
//
// Settings (environment): SQUISH_WEB_URL (default http://127.0.0.1:8080/), CHROMIUM (default
// chromium on PATH). The screens are compared with those of build/release/squish; screenshots go
// to build/web/test.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { PNG } from 'pngjs';
import { AppChecks, tapFor } from './app.mjs';
import { linksCannotTouchSave } from './links.mjs';
import { difference, nativeReference, regions } from './native.mjs';
import { Phone, sleep } from './phone.mjs';
import { readInt, storedFiles } from './store.mjs';
import { twoTabs } from './tabs.mjs';
import { newBuildReplacesOld } from './update.mjs';

const root = new URL('../..', import.meta.url).pathname;
const url = process.env.SQUISH_WEB_URL ?? 'http://127.0.0.1:8080/';
const chromium = process.env.CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const native = join(root, 'build/release/squish');
const out = join(root, 'build/web/test');

// Mean channel difference (of 255) under which a region of the page counts as the native screen:
// the page's own drawing of a screen differs by 2 to 5, the menu's digit 0 from 1 by over 20.
const same = 12;

const log = (line) => console.log(`web test: ${line}`);
const save = (name, png) => writeFileSync(join(out, name), PNG.sync.write(png));

async function step(name, seconds, body) {
  const start = Date.now();
  let timer;
  const limit = new Promise((_, no) => {
    timer = setTimeout(() => no(new Error(`${name}: not done within ${seconds} s`)), seconds * 1000);
  });
  try {
    return await Promise.race([body(), limit]);
  } finally {
    clearTimeout(timer);
    log(`${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  }
}

// Looks at the page until one of the screens shows: each is a native screen and the region that
// tells it. Returns the screen's name, when the matching look was taken (epoch ms) and when the
// look before it was.
async function waitFor(phone, screens, seconds) {
  const end = Date.now() + seconds * 1000;
  let before = Date.now();
  let best = Infinity;
  for (;;) {
    for (const [name, [reference, region]] of Object.entries(screens)) {
      const d = difference(await phone.view(region), reference, region);
      if (d < same) return { name, taken: Date.now(), before };
      best = Math.min(best, d);
    }
    const names = Object.keys(screens).join(' or ');
    if (Date.now() > end) {
      save('failed.png', await phone.screen());
      throw new Error(`the page never showed ${names} (closest: ${best.toFixed(1)}, last screen in failed.png)`);
    }
    before = Date.now();
    await sleep(20);
  }
}

const lerp = (a, b, t) => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];

// Both fingers down beside the pimple, closing in over a tenth of a second, then held until the
// store holds the point, the total's score-th. Returns the page's clock at the start and at the pop.
async function pinchUntilPopped(phone, { down0, down1, pinch0, pinch1 }, score = 1) {
  const start = (await phone.timeline()).now;
  await phone.touch('touchStart', [[0, down0], [1, down1]]);
  for (let i = 1; i <= 5; ++i) {
    await sleep(20);
    await phone.touch('touchMove', [[0, lerp(down0, pinch0, i / 5)], [1, lerp(down1, pinch1, i / 5)]]);
  }
  await sleep(200);
  save('squeeze.png', await phone.screen());
  // While the fingers hold only the store is looked at: a screenshot at every look would hold
  // back the frames being measured.
  for (const end = Date.now() + 8000; Date.now() < end; await sleep(100)) {
    if (readInt(await storedFiles(phone.page), 'ScoreTotal') !== score) continue;
    const popped = (await phone.timeline()).now;
    save('pop.png', await phone.screen());
    await sleep(500);
    await phone.touch('touchEnd', []);
    return { start, popped };
  }
  save('failed.png', await phone.screen());
  throw new Error(`no ScoreTotal ${score} stored within 8 s of pinching: no pop, or the store not written through (last screen in failed.png)`);
}

// Frame times between two moments of the page's clock, less the frames that span one of the
// test's own whole-screen captures (epoch ms).
function frameFigures({ frames, longTasks, origin }, from, to, captures) {
  const times = frames.filter((t) => t >= from && t <= to);
  const spans = captures.map(([a, b]) => [a - origin, b - origin]);
  const deltas = [];
  for (let i = 1; i < times.length; ++i)
    if (!spans.some(([a, b]) => a < times[i] && b > times[i - 1])) deltas.push(times[i] - times[i - 1]);
  deltas.sort((a, b) => a - b);
  if (deltas.length === 0) throw new Error('no animation frame while the pimple was pinched');
  const mean = deltas.reduce((s, d) => s + d, 0) / deltas.length;
  const long = longTasks.filter(([s]) => s >= from && s <= to);
  return `frame time from the pinch to 1 s after the pop: mean ${mean.toFixed(1)} ms, ` +
    `95th percentile ${deltas[Math.floor(deltas.length * 0.95)].toFixed(1)} ms, worst ${deltas.at(-1).toFixed(1)} ms ` +
    `over ${deltas.length} frames (${times.length - 1 - deltas.length} left out for the test's screenshots); ` +
    `${long.length} long tasks (worst ${Math.max(0, ...long.map(([, d]) => d)).toFixed(0)} ms)`;
}

// What the page downloaded, by kind, as served and compressed with gzip -9.
async function downloadFigures(page) {
  const urls = await page.evaluate(() => [location.href, ...performance.getEntriesByType('resource').map((e) => e.name)]);
  const kinds = {};
  for (const u of new Set(urls)) {
    const body = Buffer.from(await (await fetch(u)).arrayBuffer());
    const kind = new URL(u).pathname.match(/\.(\w+)$/)?.[1] ?? 'html';
    const k = (kinds[kind] ??= { raw: 0, gz: 0 });
    k.raw += body.length;
    k.gz += gzipSync(body, { level: 9 }).length;
  }
  const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
  return Object.entries(kinds).map(([kind, k]) => `${kind} ${kb(k.raw)} (gzip -9 ${kb(k.gz)})`).join(', ');
}

function nativeScore(dir) {
  const files = {};
  for (const f of readdirSync(dir)) if (f.startsWith('prefs.db')) files[`/${f}`] = readFileSync(join(dir, f));
  return readInt(files, 'ScoreTotal');
}

async function main() {
  mkdirSync(out, { recursive: true });
  const ref = await step('native screens to compare with', 120, async () => nativeReference(native, join(out, 'native')));
  if (nativeScore(join(out, 'native/data')) !== 1) throw new Error('the native reference run did not pop the pimple');
  const phone = await Phone.open(chromium);
  try {
    const app = new AppChecks({ phone, native, out, waitFor, pinchUntilPopped, ref });
    const first = await step('first visit to the finger choice', 90, async () => {
      const asked = Date.now();
      await phone.page.goto(url, { waitUntil: 'load' });
      return { ...(await waitFor(phone, { 'the finger choice': [ref.screens.choice, regions.choice] }, 80)), asked };
    });
    await step('two fingers chosen, on to the menu', 30, async () => {
      await phone.tap(ref.taps.twoFinger);
      await sleep(300);
      await tapFor(phone, waitFor, ref.taps.confirm, { 'the menu': [ref.screens.menu0, regions.score] }, 25);
    });
    await step('installable, then offline to the menu', 90, () => app.offlineStart([ref.screens.menu0, regions.score]));
    await step('into Pop', 40, async () => {
      await tapFor(phone, waitFor, ref.taps.play, { 'the level select': [ref.screens.levels, regions.levels] }, 15);
      // The card looks open a moment before its buttons take a tap.
      await sleep(300);
      await tapFor(phone, waitFor, ref.taps.pop, { 'the level': [ref.screens.level, regions.level] }, 20);
      await app.inLevel();
    });
    const pop = await step('pinch until it pops', 20, () => pinchUntilPopped(phone, ref.pinch));
    await app.vibrated();
    await sleep(1000);
    const timeline = await phone.timeline();
    const menu = await step('reload to the menu that shows the point', 90, async () => {
      const origin = Date.now();
      await phone.page.reload({ waitUntil: 'load' });
      const seen = await waitFor(phone, { menu: [ref.screens.menu1, regions.score], choice: [ref.screens.choice, regions.choice] }, 80);
      if (seen.name === 'choice') throw new Error('the reload came back to the first-run finger choice: the saved game was not read');
      const digit = await phone.view(regions.digit);
      const [one, zero] = [ref.screens.menu1, ref.screens.menu0].map((s) => difference(digit, s, regions.digit));
      save('menu.png', await phone.screen());
      if (one >= same || one >= zero)
        throw new Error(`the menu's total score does not read 1 (off from 1 by ${one.toFixed(1)}, from 0 by ${zero.toFixed(1)})`);
      return { ...seen, origin };
    });
    const stored = readInt(await storedFiles(phone.page), 'ScoreTotal');
    if (stored !== 1) throw new Error(`after the reload the store holds ScoreTotal ${stored}, not 1`);
    await step('links that name files leave the saved game alone', 240,
      () => linksCannotTouchSave({ phone, waitFor, url, menu: [ref.screens.menu1, regions.score] }));
    await step('vibration off, a pop, the back gesture to the menu', 90, () => app.switchedOffAndBack(regions));

    log(`download: ${await downloadFigures(phone.page)}`);
    log(`first visit to the finger choice: ${first.taken - first.asked} ms (not yet shown at ${first.before - first.asked} ms)`);
    log(`reload to the first frame of the menu: ${menu.taken - menu.origin} ms ` +
      `(not yet shown at ${menu.before - menu.origin} ms)`);
    log(frameFigures(timeline, pop.start, pop.popped + 1000, phone.captures));
    log(`screenshots in ${out}: menu.png, squeeze.png, pop.png`);
  } finally {
    await phone.close();
    for (const e of phone.errors) console.error(`web test: the page reported ${e}`);
  }
  if (phone.errors.length) throw new Error('the page reported errors (above)');
  log(await twoTabs(chromium, url, { ref, regions, waitFor, pinchUntilPopped }, step));
  await step('a new build replaces the old one', 150, () => newBuildReplacesOld({ root, chromium }));
  log('passed');
}

main().catch((e) => {
  console.error(`web test: FAILED: ${e.message}`);
  process.exit(1);
});
