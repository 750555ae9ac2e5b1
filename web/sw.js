// Keeps one build of squish for play with no network: the page and every file of the build it
// names, fetched whole before this worker serves anything. A newer build's worker waits until
// the page, at its next start, hands over to it (app.js); it then drops the caches of the builds
// before. The page, the program and the art thus always come from one build.
const build = '@SQUISH_BUILD@';
const cacheName = `squish-${build}`;
const page = './';
const manifest = 'manifest.webmanifest';
const files = [@SQUISH_FILES@].map((f) => `${build}/${f}`);

// The page and the manifest keep their names from build to build: fetched past the HTTP cache,
// and refused unless they name this build (the site may have moved on since this worker came).
async function ofThisBuild(url) {
  const response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
  if (!(await response.clone().text()).includes(`${build}/`)) throw new Error(`${url} is of another build than ${build}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      const [pageResponse, manifestResponse] = await Promise.all([ofThisBuild(page), ofThisBuild(manifest)]);
      await cache.addAll(files);
      await cache.put(page, pageResponse);
      await cache.put(manifest, manifestResponse);
    } catch (e) {
      await caches.delete(cacheName);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('squish-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  // Kept alive until it is done: a worker stopped first would never take over.
  if (event.data === 'take over') event.waitUntil(self.skipWaiting());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(page, location.href).pathname;
  // The page under any query string (its command line) is this build's page.
  const key = request.mode === 'navigate' && (url.pathname === scope || url.pathname === `${scope}index.html`)
    ? page : request;
  event.respondWith((async () => {
    const kept = await (await caches.open(cacheName)).match(key, { ignoreSearch: key === page });
    return kept ?? fetch(request);
  })());
});
