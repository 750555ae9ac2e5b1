// Two tabs of the game in one browser: one plays at a time. The second is told the game is open
// in another tab and takes it over, reading the point the first scored; the first then stops,
// says so and writes nothing more, so it cannot put its copy of the store over the second's.
import { phone as screen, Phone, recordFrames, sleep } from './phone.mjs';
import { readInt, storedFiles } from './store.mjs';

const notice = () => document.getElementById('tab-notice')?.textContent ?? '';

async function secondTab(first) {
  const page = await first.browser.newPage();
  await page.setViewport(screen);
  await page.evaluateOnNewDocument(recordFrames);
  const tab = new Phone(first.browser, page, await page.createCDPSession(), first.profile);
  page.on('console', (m) => { if (m.type() === 'error') tab.errors.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => tab.errors.push(`page: ${e.message}`));
  return tab;
}

async function noticeReads(tab, text, seconds) {
  await tab.page.waitForFunction((t) => (document.getElementById('tab-notice')?.textContent ?? '').includes(t),
    { timeout: seconds * 1000 }, text).catch(async () => {
    throw new Error(`the tab never said "${text}" (it shows "${await tab.page.evaluate(notice)}")`);
  });
}

// Taps until the screen shows: a button that is still dropping into place takes no tap.
async function tapUntil(tab, at, screens, waitFor) {
  for (let tries = 1; ; ++tries) {
    await tab.tap(at);
    try {
      return await waitFor(tab, screens, 5);
    } catch (e) {
      if (tries === 4) throw e;
    }
  }
}

// From the menu into Pop and a pinch of its tutorial pimple until the store holds the point.
async function pointFromMenu(tab, { ref, regions, waitFor, pinchUntilPopped }) {
  await tapUntil(tab, ref.taps.play, { 'the level select': [ref.screens.levels, regions.levels] }, waitFor);
  await tapUntil(tab, ref.taps.pop, { 'the level': [ref.screens.level, regions.level] }, waitFor);
  await pinchUntilPopped(tab, ref.pinch);
}

// `play` holds what play.mjs has: the native reference, its regions and its ways to wait and pinch.
export async function twoTabs(chromium, url, play, step) {
  const { ref, regions, waitFor } = play;
  const first = await Phone.open(chromium);  // a profile of its own: an empty store
  const tabs = [first];
  try {
    await step('two tabs: a point in the first', 120, async () => {
      await first.page.goto(url, { waitUntil: 'load' });
      await waitFor(first, { 'the finger choice': [ref.screens.choice, regions.choice] }, 80);
      await first.tap(ref.taps.twoFinger);
      await sleep(300);
      await tapUntil(first, ref.taps.confirm, { 'the menu': [ref.screens.menu0, regions.score] }, waitFor);
      await pointFromMenu(first, play);
    });
    const second = await secondTab(first);
    tabs.push(second);
    await step('two tabs: the second says the game is open in another and takes over', 90, async () => {
      await second.page.bringToFront();
      await second.page.goto(url, { waitUntil: 'load' });
      await noticeReads(second, 'squish is open in another tab', 60);
      await second.page.click('#tab-notice-button');
      await noticeReads(first, 'This one has stopped and saves nothing', 10);
    });
    await step('two tabs: the second shows the first one\'s point', 60, async () => {
      await waitFor(second, { 'the menu with the point': [ref.screens.menu1, regions.score] }, 50);
    });
    await step('two tabs: the first writes nothing more', 20, async () => {
      // Were it still writing, its next copy of the folder would put this empty store over the
      // one the second tab plays on.
      await first.page.evaluate(() => {
        FS.writeFile('/data/prefs.db', new Uint8Array(0));
        Module.writeData();
      });
      await sleep(2000);
      const stored = readInt(await storedFiles(second.page), 'ScoreTotal');
      if (stored !== 1) throw new Error(`the store holds ScoreTotal ${stored} after the stopped tab's write, not 1`);
    });
    return 'two tabs: the point scored in the first is kept through the take-over and the stopped tab\'s write';
  } finally {
    await first.close();
    for (const e of tabs.flatMap((t) => t.errors)) console.error(`web test: a tab reported ${e}`);
    if (tabs.some((t) => t.errors.length)) throw new Error('a tab reported errors (above)');
  }
}
