// Frame figures of the web build on a phone's budget, for each renderer: a pimple popped in Pop with
// the page's CPU slowed four times (Emulation.setCPUThrottlingRate; where WebGL draws, its
// rasterising happens in the GPU process, which is not slowed), and a blackhead held in Squeeze at
// full speed. Prints, for each, the frame interval (mean, 95th percentile, worst), the page's
// main-thread time per frame and how busy that thread was. A pop that does not reach the store
// fails the run: the figures would be of something else.
//
// Settings (environment): SQUISH_WEB_URL (default http://127.0.0.1:8080/), CHROMIUM (default
// chromium on PATH).
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { nativeReference } from './native.mjs';
import { Phone, sleep } from './phone.mjs';
import { readInt, storedFiles } from './store.mjs';

const url = process.env.SQUISH_WEB_URL ?? 'http://127.0.0.1:8080/';
const chromium = process.env.CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

// The tutorial pore's two pinching fingers on the 1080x1920 screen, where the desktop program's
// recorded run of the web test puts them: down beside it, then closed in. Set by main.
let down, pinched;
// Time for the boot, the menu and the fade into the level, at full speed.
const settle = 7000;

const log = (line) => console.log(`web bench: ${line}`);

// Seconds the page's main thread has spent in tasks, and in script (the game's own code, its
// WebAssembly included) among them. With WebGL drawn by SwiftShader the rest of a task is mostly
// a wait for the GPU process, which a real GPU would not make.
async function mainThread(phone) {
  const { metrics } = await phone.cdp.send('Performance.getMetrics');
  const value = (name) => metrics.find((m) => m.name === name).value;
  return { tasks: value('TaskDuration'), script: value('ScriptDuration') };
}

// Both fingers down and closing in over a tenth of a second, held for the window, then lifted.
// The figures cover the window alone.
async function pinchHeld(phone, ms) {
  const t0 = await phone.timeline();
  const busy0 = await mainThread(phone);
  await phone.touch('touchStart', down.map((at, id) => [id, at]));
  for (let i = 1; i <= 5; ++i) {
    await sleep(20);
    const at = (k) => down[k].map((v, j) => v + ((pinched[k][j] - v) * i) / 5);
    await phone.touch('touchMove', [[0, at(0)], [1, at(1)]]);
  }
  await sleep(ms);
  const busy1 = await mainThread(phone);
  const t1 = await phone.timeline();
  await phone.touch('touchEnd', []);
  const times = t1.frames.filter((t) => t > t0.now && t <= t1.now);
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  if (gaps.length < 10) throw new Error(`only ${gaps.length + 1} frames in ${ms} ms`);
  const mean = gaps.reduce((s, d) => s + d, 0) / gaps.length;
  const busy = (busy1.tasks - busy0.tasks) * 1000;
  const script = (busy1.script - busy0.script) * 1000;
  return `frame interval mean ${mean.toFixed(1)} ms, 95th percentile ${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms, ` +
    `worst ${gaps.at(-1).toFixed(1)} ms over ${gaps.length} frames; main thread ${(busy / gaps.length).toFixed(1)} ms a frame ` +
    `(script ${(script / gaps.length).toFixed(1)} ms), ${((100 * busy) / (t1.now - t0.now)).toFixed(0)} % busy`;
}

async function withPhone(query, body) {
  const phone = await Phone.open(chromium);
  try {
    await phone.cdp.send('Performance.enable');
    const renderer = new Promise((ok) => phone.page.on('console', (m) => {
      const said = m.text().match(/renderer: (.*)/);
      if (said) ok(said[1]);
    }));
    await phone.page.goto(`${url}?${query}`, { waitUntil: 'load' });
    const name = await Promise.race([renderer, sleep(30000).then(() => 'not named within 30 s')]);
    await sleep(settle);
    return await body(phone, name);
  } finally {
    await phone.close();
    for (const e of phone.errors) console.error(`web bench: the page reported ${e}`);
  }
}

async function main() {
  const root = new URL('../..', import.meta.url).pathname;
  const { pinch } = nativeReference(join(root, 'build/release/squish'), join(root, 'build/web/bench'));
  down = [pinch.down0, pinch.down1];
  pinched = [pinch.pinch0, pinch.pinch1];
  for (const renderer of ['software', 'accelerated']) {
    await withPhone(`scene=Pop&renderer=${renderer}`, async (phone, name) => {
      await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      const figures = await pinchHeld(phone, 3000);
      await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      for (const end = Date.now() + 5000; readInt(await storedFiles(phone.page), 'ScoreTotal') !== 1; await sleep(200))
        if (Date.now() > end) throw new Error(`${renderer}: the pinched pimple did not pop (no point in the store)`);
      log(`Pop, pimple pinched until it popped, CPU slowed 4x, ${name}: ${figures}`);
    });
    await withPhone(`scene=Squeeze&renderer=${renderer}`, async (phone, name) => {
      log(`Squeeze, blackhead held, full speed, ${name}: ${await pinchHeld(phone, 3000)}`);
    });
  }
}

main().catch((e) => {
  console.error(`web bench: FAILED: ${e.message}`);
  process.exit(1);
});
