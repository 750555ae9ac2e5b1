// A phone in headless chromium: Debian's browser, a 360x640 screen at three device pixels to the
// CSS pixel with touch, fingers put down through the DevTools protocol, and what the page shows
// read back from screenshots, as a player sees it.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

export const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A closed network refuses the browser's own calls home; these flags keep it from making them.
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Records every animation frame's time and every long task from the first script on, kept under a
// symbol of the test's own: none of the page's names is touched, and the game knows nothing of it.
export function recordFrames() {
  const frames = [];
  const longTasks = [];
  const tick = (t) => { frames.push(t); requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  new PerformanceObserver((list) => { for (const e of list.getEntries()) longTasks.push([e.startTime, e.duration]); })
    .observe({ type: 'longtask', buffered: true });
  Object.defineProperty(globalThis, Symbol.for('webtest.timeline'), { value: { frames, longTasks } });
}

export class Phone {
  static async open(chromium) {
    const profile = mkdtempSync(join(tmpdir(), 'squish-web-profile-'));
    const args = [...flags, `--user-data-dir=${profile}`];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, protocolTimeout: 60000 });
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.evaluateOnNewDocument(recordFrames);
    const p = new Phone(browser, page, await page.createCDPSession(), profile);
    page.on('console', (m) => { if (m.type() === 'error') p.errors.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => p.errors.push(`page: ${e.message}`));
    page.on('requestfailed', (r) => p.errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on('response', (r) => { if (r.status() >= 400) p.errors.push(`HTTP ${r.status()}: ${r.url()}`); });
    return p;
  }

  constructor(browser, page, cdp, profile) {
    Object.assign(this, { browser, page, cdp, profile, errors: [], captures: [] });
  }

  async close() {
    await this.browser.close();
    rmSync(this.profile, { recursive: true, force: true });
  }

  // The whole screen in device pixels. A whole-screen capture holds the page's frames back for a
  // while, so each is noted (epoch ms) to be left out of the frame times.
  async screen() {
    const start = Date.now();
    const png = await this.page.screenshot({ type: 'png' });
    this.captures.push([start, Date.now()]);
    return PNG.sync.read(Buffer.from(png));
  }

  // One region of the game's screen (device pixels), as an image of the region alone: a small
  // capture is quick, so a change on the screen is seen soon after it is drawn.
  async view(r) {
    const from = await this.toPage([r.x, r.y]);
    const to = await this.toPage([r.x + r.w, r.y + r.h]);
    const clip = { x: from.x, y: from.y, width: to.x - from.x, height: to.y - from.y };
    return PNG.sync.read(Buffer.from(await this.page.screenshot({ type: 'png', clip })));
  }

  // Device pixels of the game's 1080x1920 screen to CSS pixels of the page, through the canvas.
  async toPage([x, y]) {
    const r = await this.page.$eval('canvas', (c) => {
      const b = c.getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return { x: r.left + (x * r.width) / 1080, y: r.top + (y * r.height) / 1920 };
  }

  async touch(type, points) {
    const touchPoints = [];
    for (const [id, at] of points) touchPoints.push({ id, ...(await this.toPage(at)), radiusX: 8, radiusY: 8, force: 1 });
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // One finger down and up again, a tenth of a second apart, as a quick tap.
  async tap(at) {
    await this.touch('touchStart', [[0, at]]);
    await sleep(100);
    await this.touch('touchEnd', []);
  }

  timeline() {
    return this.page.evaluate(() => {
      const t = globalThis[Symbol.for('webtest.timeline')];
      return { frames: [...t.frames], longTasks: [...t.longTasks], now: performance.now(), origin: performance.timeOrigin };
    });
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
