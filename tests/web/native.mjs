// What the desktop game shows at the web canvas's size (1080x1920, its default headless size):
// the screens the page must show and the places a player taps, taken from one scripted run of the
// native program, so a change of layout moves the test's taps with it.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';

// Parts of the screen that tell one screen from another, in device pixels (multiples of three, so
// each is whole CSS pixels on the phone). Each lies on opaque interface, away from the drifting
// bubbles and the tutorial hands.
export const regions = {
  choice: { x: 150, y: 420, w: 780, h: 300 }, // "How do you like to squeeze?"
  levels: { x: 129, y: 1200, w: 822, h: 339 }, // "Choose a level" and its first buttons
  level: { x: 300, y: 0, w: 480, h: 189 }, // the level's bar: name and scores
  score: { x: 240, y: 789, w: 600, h: 60 }, // the menu's "Total Score: N"
  digit: { x: 687, y: 792, w: 66, h: 54 }, // its N while below 10
};

// Each tap comes a second after its button is ready, once the screen has settled: the place
// recorded is then where the button rests, where the page's settled screen shows it too.
const script = (dir) => `wait-ui btnTwoFinger
wait 1
screenshot ${dir}/choice.png
tap-ui btnTwoFinger
wait-ui btnConfirmTouchType
wait 1
tap-ui btnConfirmTouchType
wait-ui btnLevelSelect
wait 1
screenshot ${dir}/menu0.png
tap-ui btnLevelSelect
wait-ui btnPop
wait 1
screenshot ${dir}/levels.png
tap-ui btnPop
wait-ui btnBack
wait 1
screenshot ${dir}/level.png
down 0 world -0.3 -3.25
down 1 world 0.3 -3.25
wait 0.05
move 0 world -0.05 -3.25
move 1 world 0.05 -3.25
wait 3
up 0
up 1
wait 0.5
`;

const readPng = (file) => PNG.sync.read(readFileSync(file));

// Runs the native game twice in a fresh data folder: the first run plays from the finger choice to
// a pop, the second starts on the menu that shows the point. Returns the screens and the taps.
export function nativeReference(binary, dir) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  const run = (name, text, extra = []) => {
    writeFileSync(join(dir, `${name}.play`), text);
    execFileSync(binary, ['--headless', '--seed', '0', '--data-dir', join(dir, 'data'),
      '--play', join(dir, `${name}.play`), ...extra], { timeout: 60000, stdio: 'pipe' });
  };
  run('pop', script(dir), ['--record', join(dir, 'pop.rec')]);
  run('menu', `wait-ui btnLevelSelect\nwait 1\nscreenshot ${dir}/menu1.png\n`);
  const points = readFileSync(join(dir, 'pop.rec'), 'utf8').split('\n')
    .filter((l) => /^(down|move) /.test(l)).map((l) => l.split(' ').slice(2).map(Number));
  if (points.length !== 8) throw new Error(`native run recorded ${points.length} touches, not 8`);
  const [twoFinger, confirm, play, pop, down0, down1, pinch0, pinch1] = points;
  const screens = {};
  for (const name of ['choice', 'menu0', 'menu1', 'levels', 'level'])
    screens[name] = readPng(join(dir, `${name}.png`));
  return { screens, taps: { twoFinger, confirm, play, pop }, pinch: { down0, down1, pinch0, pinch1 } };
}

// How far the page may draw a screen's parts from where the native program draws them, in device
// pixels: text is laid out a few pixels apart in the browser.
const slack = 8;

// Mean difference of the colour channels (0-255) between a view of one region of the screen and
// that region of a whole native screen shifted by (dx, dy). Every second pixel each way is enough
// to tell screens apart and keeps a look quick.
function shifted(view, screen, r, dx, dy) {
  if (r.x + dx < 0 || r.y + dy < 0 || r.x + r.w + dx > screen.width || r.y + r.h + dy > screen.height)
    return Infinity;
  let sum = 0;
  let n = 0;
  for (let y = 0; y < r.h; y += 2) {
    for (let x = 0; x < r.w; x += 2) {
      const i = (y * r.w + x) * 4;
      const j = ((r.y + dy + y) * screen.width + r.x + dx + x) * 4;
      sum += Math.abs(view.data[i] - screen.data[j]) + Math.abs(view.data[i + 1] - screen.data[j + 1]) +
        Math.abs(view.data[i + 2] - screen.data[j + 2]);
      n += 3;
    }
  }
  return sum / n;
}

// The difference at the offset within the slack that fits best: found on a grid of every second
// offset, then among the neighbours of the best of those.
export function difference(view, screen, r) {
  if (view.width !== r.w || view.height !== r.h)
    throw new Error(`a view of ${view.width}x${view.height} for a region of ${r.w}x${r.h}`);
  let best = { d: Infinity, dx: 0, dy: 0 };
  const at = (dx, dy) => {
    const d = shifted(view, screen, r, dx, dy);
    if (d < best.d) best = { d, dx, dy };
  };
  for (let dy = -slack; dy <= slack; dy += 2) for (let dx = -slack; dx <= slack; dx += 2) at(dx, dy);
  const { dx, dy } = best;
  for (let ey = -1; ey <= 1; ++ey) for (let ex = -1; ex <= 1; ++ex) at(dx + ex, dy + ey);
  return best.d;
}
