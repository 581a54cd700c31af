// The browser build's whole chain on its check page (tests/web/page): served by
// tools/web/serve, loaded in headless Chromium, it draws an SVG rasterized on a worker thread
// and a line of text, and counts its runs in a SQLite store kept in IndexedDB, which a reload
// must find again.
//
//   node tests/web/check_page.mjs PAGE_FOLDER SCREENSHOT.png
import { test } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, serve, waitForTitle, watch } from "./harness.mjs";

const [folder, screenshot] = process.argv.slice(2);

// The page's colours (check_page.cpp, picture.svg) and where they are drawn on its 640x360
// canvas: the picture fills 280x280 at (40, 40).
const background = [0x1b, 0x14, 0x30];
const probes = [
  { what: "the circle of the SVG", x: 180, y: 85, rgb: [0xf2, 0xa0, 0x3d] },
  { what: "the star inside it", x: 180, y: 180, rgb: [0x7b, 0x2f, 0xf2] },
  { what: "the SVG's clear corner", x: 45, y: 45, rgb: background },
  { what: "the page beside the text", x: 620, y: 20, rgb: background },
];
const textBox = { x: 340, y: 156, w: 290, h: 50 };
const outcome = /^(ready|failed)/;

function near(a, b) {
  return a.every((value, i) => Math.abs(value - b[i]) <= 8);
}

async function canvasPixels(page) {
  return page.evaluate(
    (probes, box) => {
      const ctx = document.getElementById("canvas").getContext("2d");
      const at = probes.map(({ x, y }) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)));
      const text = ctx.getImageData(box.x, box.y, box.w, box.h).data;
      let white = 0;
      for (let i = 0; i < text.length; i += 4) {
        if (text[i] > 230 && text[i + 1] > 230 && text[i + 2] > 230) white++;
      }
      return { at, white };
    },
    probes,
    textBox,
  );
}

test("the check page draws its picture and text and keeps its store over a reload", async () => {
  const server = await serve(folder);
  const browser = await launchBrowser({ width: 640, height: 360 });
  try {
    const page = await browser.newPage();
    const seen = watch(page, server.url);

    await page.goto(server.url);
    assert.equal(await waitForTitle(page, seen, outcome), "ready runs=1", seen.log.join("\n"));
    assert.equal(await page.evaluate(() => self.crossOriginIsolated), true, "the page is not cross-origin isolated");
    const { at, white } = await canvasPixels(page);
    probes.forEach((probe, i) => assert.ok(near(at[i], probe.rgb), `${probe.what}: ${at[i]} is not ${probe.rgb}`));
    assert.ok(white > 0, "no text in the text's place");
    if (screenshot) await page.screenshot({ path: screenshot });

    await page.reload();
    assert.equal(await waitForTitle(page, seen, outcome), "ready runs=2", seen.log.join("\n"));
    assert.deepEqual(seen.errors, []);
    assert.deepEqual(seen.elsewhere, [], "requests that left the page's server");
  } finally {
    await browser.close();
    server.stop();
  }
});
