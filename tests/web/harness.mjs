// Drives Debian's headless Chromium for the browser build's tests, through puppeteer-core (no
// browser of its own is ever downloaded).
//
// The browser is the `chromium` found on PATH, or GLIMMER_CHROMIUM. It starts on a fresh
// profile, removed at close, with the network services it would otherwise reach for switched
// off; --no-sandbox only when running as root, where Chromium will not start without it.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, "../..");

export function findChromium() {
  if (process.env.GLIMMER_CHROMIUM) return process.env.GLIMMER_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not on PATH: the next name
    }
  }
  return null;
}

export const chromiumFlags = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export async function launchBrowser({ width = 1280, height = 720 } = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error("no chromium on PATH (GLIMMER_CHROMIUM names another)");
  const userDataDir = mkdtempSync(path.join(tmpdir(), "glimmer-chromium-"));
  const args = [...chromiumFlags, `--window-size=${width},${height}`];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir,
    args,
    defaultViewport: { width, height },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(userDataDir, { recursive: true, force: true });
    }
  };
  return browser;
}

// Starts tools/web/serve on a free port for `folder`; resolves to { url, stop }.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(sourceDir, "tools/web/serve"), "--port", "0", "--quiet", folder], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    let out = "";
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`tools/web/serve ended (${code}) before it served`)));
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const match = out.match(/ at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) {
        server.removeAllListeners("exit");
        resolve({ url: match[1], stop: () => server.kill("SIGTERM") });
      }
    });
  });
}

// Watches a page: what it logs, the errors it throws, and every request it makes that does not
// go to `origin` (the game's page talks to nothing else).
export function watch(page, origin) {
  const seen = { log: [], errors: [], elsewhere: [] };
  // Settles (rejects) at the page's first uncaught error, so that a wait ends there.
  seen.broken = new Promise((_, reject) => {
    page.on("pageerror", (error) => {
      seen.errors.push(String(error));
      reject(new Error(`the page threw: ${error}`));
    });
  });
  seen.broken.catch(() => {});
  page.on("console", (message) => {
    seen.log.push(`${message.type()}: ${message.text()}`);
  });
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(origin) && !url.startsWith("data:") && !url.startsWith("blob:")) {
      seen.elsewhere.push(url);
    }
  });
  return seen;
}

// Waits until the page's title matches `pattern` (a RegExp) and returns it; fails at the
// page's first uncaught error, or after `timeout` ms, with what the page logged.
export async function waitForTitle(page, seen, pattern, timeout = 60000) {
  try {
    await Promise.race([
      page.waitForFunction((source) => new RegExp(source).test(document.title), { timeout }, pattern.source),
      seen.broken,
    ]);
  } catch (error) {
    throw new Error(`${error.message}; the title is "${await page.title()}"\n${seen.log.join("\n")}`);
  }
  return page.title();
}
