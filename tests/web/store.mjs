// The game's preference store as the browser keeps it: the files of its data folder are records
// of IndexedDB (Emscripten's file system writes each file's bytes under its path), so the test
// copies the store's files out of the page's storage and asks Debian's sqlite3 what they hold.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const storeFile = /\/prefs\.db(-wal|-journal)?$/;

// Every record of every IndexedDB database of the page's origin whose key is a path that matches
// pattern, as base64 by path.
function readStoreFiles(pattern) {
  const wait = (q) => new Promise((ok, no) => { q.onsuccess = () => ok(q.result); q.onerror = () => no(q.error); });
  const base64 = (bytes) => {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  };
  const match = new RegExp(pattern);
  return (async () => {
    const files = {};
    for (const { name } of await indexedDB.databases()) {
      const db = await wait(indexedDB.open(name));
      for (const storeName of db.objectStoreNames) {
        const store = db.transaction(storeName).objectStore(storeName);
        // Keys first: the data folder also holds the painted art, too big to read at every look.
        const keys = (await wait(store.getAllKeys())).filter((k) => typeof k === 'string' && match.test(k));
        for (const key of keys) {
          const contents = (await wait(store.get(key)))?.contents;
          if (contents) files[key] = base64(new Uint8Array(contents));
        }
      }
      db.close();
    }
    return files;
  })();
}

// The store's files (or those whose path matches pattern) as the page last wrote them to
// IndexedDB, by path.
export async function storedFiles(page, pattern = storeFile) {
  const files = await page.evaluate(readStoreFiles, pattern.source);
  return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v, 'base64')]));
}

// What sqlite3 prints for sql over a store kept in files (prefs.db and its log), or null when
// the files hold no store.
export function queryStore(files, sql, sqlite3 = 'sqlite3') {
  const db = Object.keys(files).find((k) => k.endsWith('/prefs.db'));
  if (!db) return null;
  const dir = mkdtempSync(join(tmpdir(), 'squish-web-store-'));
  try {
    for (const [path, bytes] of Object.entries(files))
      if (path.startsWith(db)) writeFileSync(join(dir, 'prefs.db' + path.slice(db.length)), bytes);
    return execFileSync(sqlite3, ['-batch', join(dir, 'prefs.db'), sql], { timeout: 10000, encoding: 'utf8' });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// One integer preference from a store kept in files, or null when the store has no such key.
export function readInt(files, key, sqlite3) {
  const out = queryStore(files, `SELECT value FROM prefs WHERE key = '${key}' AND kind = 'int'`, sqlite3)?.trim();
  return out ? Number(out) : null;
}
