// Links that name the player's files: the page's query string becomes the program's command line,
// so a link could give it a log, a recording, a screenshot, an input script or another data
// folder. The page must refuse each such option with one console line and start the game from
// the saved game as it would without it, which leaves the user data byte for byte as it was and
// the store holding what it held.
import { queryStore, storedFiles } from './store.mjs';
import { sleep } from './phone.mjs';

// Each link and the options its page must refuse.
const links = [
  ['?log=/data/user.dat', ['log']],
  ['?log=/data/prefs.db', ['log']],
  ['?record=/data/user.dat&screenshot=/data/prefs.db', ['record', 'screenshot']],
  ['?play=/data/user.dat', ['play']],
  ['?data-dir=/tmp', ['data-dir']],
  // A flag's value would be an argument of its own, here an option that takes the next one.
  ['?boot-debug=--data-dir&ads=ok', ['boot-debug']],
];

const refusal = /^squish: \?([^=\s]+)(=…)? is refused/;

// Every file of the data folder as the page keeps it.
const savedFiles = (page) => storedFiles(page, /^\/data\//);

// The saved files that differ, said with their sizes. The store is compared by size and by what
// it holds: every start sets two preferences again to the values they have, which moves their
// rows and the file's change counter.
function changedFiles(before, after) {
  const db = '/data/prefs.db';
  const changed = [];
  for (const n of new Set([...Object.keys(before), ...Object.keys(after)]))
    if (!n.startsWith(db) && !(before[n] && after[n] && before[n].equals(after[n]))) changed.push(n);
  if (before[db]?.length !== after[db]?.length || queryStore(before, '.dump') !== queryStore(after, '.dump'))
    changed.push(db);
  return changed.map((n) => `${n} (${before[n]?.length ?? 'no'} bytes before, ${after[n]?.length ?? 'no'} after)`);
}

// From the menu at url, whose screen is menu: each link in turn, then url again.
export async function linksCannotTouchSave({ phone, waitFor, url, menu }) {
  const { page } = phone;
  const before = await savedFiles(page);
  if (!Object.keys(before).some((n) => n.endsWith('/user.dat')))
    throw new Error(`no saved user data to guard (the data folder holds ${Object.keys(before).join(', ')})`);
  const refused = [];
  const note = (m) => { const r = refusal.exec(m.text()); if (r) refused.push(r[1]); };
  page.on('console', note);
  try {
    for (const [link, keys] of links) {
      refused.length = 0;
      await page.goto(url + link, { waitUntil: 'load' });
      await waitFor(phone, { [`the menu of the saved game, from ${link}`]: menu }, 60);
      // The start writes the store through once it is up; a log would be in that copy.
      await sleep(1000);
      const changed = changedFiles(before, await savedFiles(page));
      if (changed.length) throw new Error(`${link} changed the saved files: ${changed.join(', ')}`);
      if (refused.join() !== keys.join())
        throw new Error(`${link}: the page refused [${refused.join(', ')}], not [${keys.join(', ')}]`);
    }
  } finally {
    page.off('console', note);
  }
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(phone, { 'the menu again': menu }, 60);
}
