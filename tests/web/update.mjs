// A new build put on the site while the game is open: the page says a new version is ready and
// goes on with its own build; its next start runs the new build alone, from a cache that keeps
// nothing of the old one. The site is a copy of the built one, served by scripts/web-serve on a
// free port of its own; the new build is that copy under another build name, the old build's
// folder gone from the site as a deploy would leave it.
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { until } from './app.mjs';
import { Phone } from './phone.mjs';

const freePort = () => new Promise((ok, no) => {
  const s = createServer();
  s.on('error', no);
  s.listen(0, '127.0.0.1', () => {
    const { port } = s.address();
    s.close(() => ok(port));
  });
});

// The page's build: the folder its app.js comes from.
const buildOf = (page) => page.evaluate(() => document.querySelector('script[src$="/app.js"]').src.split('/').at(-2));

export async function newBuildReplacesOld({ root, chromium }) {
  const dir = mkdtempSync(join(tmpdir(), 'squish-web-update-'));
  const site = join(dir, 'site');
  cpSync(join(root, 'build/web/game/site'), site, { recursive: true });
  const old = readdirSync(site).find((f) => /^[0-9a-f]{16}$/.test(f));
  const port = await freePort();
  const server = spawn('python3', [join(root, 'scripts/web-serve'), site, '--port', String(port)], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  let phone;
  try {
    await until('the copied site was not served', 10, () => fetch(url).then((r) => r.ok, () => false));
    phone = await Phone.open(chromium);
    const { page } = phone;
    const said = [];
    page.on('console', (m) => { if (m.text().startsWith('squish:')) said.push(m.text()); });
    await page.goto(url, { waitUntil: 'load' });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until('the page never came under its service worker', 30, () => page.evaluate(() => !!navigator.serviceWorker.controller));

    const next = [...old].reverse().join('') === old ? 'f'.repeat(16) : [...old].reverse().join('');
    renameSync(join(site, old), join(site, next));
    for (const f of ['index.html', 'sw.js', 'manifest.webmanifest'])
      writeFileSync(join(site, f), readFileSync(join(site, f), 'utf8').replaceAll(old, next));

    await page.evaluate(() => { globalThis.webtestSameDocument = true; });
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await until('the open page never said that a new version is ready', 60,
      () => page.evaluate(() => document.getElementById('update')?.textContent.includes('new version') ?? false));
    if (!(await page.evaluate(() => globalThis.webtestSameDocument === true)))
      throw new Error('the open page was replaced when the new build arrived');
    if ((await buildOf(page)) !== old) throw new Error('the open page changed its build');

    await page.reload({ waitUntil: 'load' });
    // On a loaded machine the hand-over can come after the page stopped waiting for it; that page
    // then plays its own build, and the start after it must be the new one's.
    const runsNext = async () => (await buildOf(page)) === next;
    // What the page's registration holds, for a start that never came.
    const workers = () => page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      const at = (w) => (w ? `${w.state}${w === navigator.serviceWorker.controller ? ' (in charge)' : ''}` : 'none');
      return `installing ${at(reg?.installing)}, waiting ${at(reg?.waiting)}, active ${at(reg?.active)}`;
    }).catch((e) => e.message);
    try {
      await until(`the next start never ran the new build ${next}`, 30, runsNext);
    } catch {
      await page.reload({ waitUntil: 'load' });
      await until(`neither of the next two starts ran the new build ${next}`, 30, runsNext).catch(async (e) => {
        throw new Error(`${e.message}; the page said: ${said.join(' | ')}; its workers: ${await workers()}`);
      });
    }
    await until('the new build never started the program', 60, () => page.evaluate(() => !document.getElementById('splash')));
    const caches = await page.evaluate(() => caches.keys());
    if (caches.join() !== `squish-${next}`) throw new Error(`the caches after the new build: ${caches.join(', ')}`);
    const mixed = await page.evaluate((o) => performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes(o)), old);
    if (mixed.length) throw new Error(`the new build's start loaded files of the old one: ${mixed.join(', ')}`);
  } finally {
    await phone?.close();
    server.kill();
    rmSync(dir, { recursive: true, force: true });
  }
  if (phone.errors.length) throw new Error(`the page reported ${phone.errors.join('; ')}`);
}

// Run alone: SQUISH_WEB_RUN=update.mjs scripts/web-test.
if (import.meta.url === `file://${process.argv[1]}`) {
  const root = new URL('../..', import.meta.url).pathname;
  const chromium = process.env.CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  newBuildReplacesOld({ root, chromium }).then(() => console.log('web update test: passed'), (e) => {
    console.error(`web update test: FAILED: ${e.message}`);
    process.exit(1);
  });
}
