// Which renderer the web build takes by itself: WebGL where the browser names a GPU behind it, the
// software renderer where WebGL is drawn on the CPU. This machine has no GPU, so the page is shown
// the names browsers report (WEBGL_debug_renderer_info's UNMASKED_RENDERER_WEBGL) in its place, and
// the renderer the game logs is checked; each page must also draw its first screen.
//
// Settings (environment): SQUISH_WEB_URL (default http://127.0.0.1:8080/), CHROMIUM (default
// chromium on PATH).
import { execFileSync } from 'node:child_process';
import { Phone, sleep } from './phone.mjs';

const url = process.env.SQUISH_WEB_URL ?? 'http://127.0.0.1:8080/';
const chromium = process.env.CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

const cases = [
  ['ANGLE (Qualcomm, Adreno (TM) 640, OpenGL ES 3.2)', 'opengles2'],
  ['Apple GPU', 'opengles2'],
  ['ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)', 'software'],
  ['llvmpipe (LLVM 15.0.6, 256 bits)', 'software'],
];

const log = (line) => console.log(`web renderer test: ${line}`);

// The renderer the page logs once the GPU's name reads as given, and whether it then drew anything
// but black.
async function rendererFor(gpu) {
  const phone = await Phone.open(chromium);
  try {
    await phone.page.evaluateOnNewDocument((name) => {
      const unmasked = 0x9246; // UNMASKED_RENDERER_WEBGL
      for (const C of [WebGLRenderingContext, WebGL2RenderingContext]) {
        const get = C.prototype.getParameter;
        C.prototype.getParameter = function (p) { return p === unmasked ? name : get.call(this, p); };
      }
    }, gpu);
    const said = new Promise((ok) => phone.page.on('console', (m) => {
      const line = m.text().match(/renderer: (\S+)/);
      if (line) ok(line[1].replace(/,$/, ''));
    }));
    await phone.page.goto(url, { waitUntil: 'load' });
    const renderer = await Promise.race([said, sleep(30000).then(() => 'none within 30 s')]);
    await sleep(1500);
    const screen = await phone.screen();
    let lit = 0;
    for (let i = 0; i < screen.data.length; i += 4) if (screen.data[i] + screen.data[i + 1] + screen.data[i + 2] > 60) ++lit;
    if (phone.errors.length) throw new Error(`with "${gpu}" the page reported ${phone.errors.join('; ')}`);
    return { renderer, drawn: lit > screen.width * screen.height * 0.5 };
  } finally {
    await phone.close();
  }
}

async function main() {
  const failed = [];
  for (const [gpu, wanted] of cases) {
    const { renderer, drawn } = await rendererFor(gpu);
    log(`"${gpu}": ${renderer}${drawn ? '' : ', and the screen stayed dark'}`);
    if (renderer !== wanted || !drawn) failed.push(`"${gpu}" should take ${wanted} and draw`);
  }
  if (failed.length) throw new Error(failed.join('; '));
  log('passed');
}

main().catch((e) => {
  console.error(`web renderer test: FAILED: ${e.message}`);
  process.exit(1);
});
