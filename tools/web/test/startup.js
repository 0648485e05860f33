// How long a phone on a slow connection waits for the first screen: Lighthouse's slow-4G profile (1.6 Mbit/s
// down, 150 ms) with the CPU slowed 4x, through the DevTools protocol. The first frame is the moment the game
// has drawn the first screen and takes taps (the page marks it); the bytes are what crossed the network
// before it.
"use strict";

const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;

async function throttle(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", SLOW_4G);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU_SLOWDOWN });
  return cdp;
}

// The first frame's time after navigation and the bytes fetched from the network before it (the page, its
// script, WebAssembly and data; not what the service worker or the browser's cache answered).
async function firstFrame(page, seconds) {
  await page.waitForFunction(() => window.Module && Module.zartugaFirstFrameMs !== undefined,
    { timeout: seconds * 1000, polling: 50 });
  return page.evaluate(() => {
    const at = Module.zartugaFirstFrameMs;
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    let bytes = 0;
    const files = [];
    for (const e of entries) {
      if (e.responseEnd <= at && e.transferSize > 0) {
        bytes += e.transferSize;
        files.push(`${new URL(e.name).pathname.split("/").pop() || "/"} ${e.transferSize}`);
      }
    }
    return { ms: Math.round(at), bytes, files };
  });
}

// Everything has streamed in and the service worker, registered after it, keeps the build.
async function keptOffline(page, seconds) {
  await page.waitForFunction(async () => {
    if (!(window.Module && Module.zartugaStream && Module.zartugaStream.finished)) {
      return false;
    }
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active);
  }, { timeout: seconds * 1000, polling: 250 });
}

module.exports = { throttle, firstFrame, keptOffline, SLOW_4G, CPU_SLOWDOWN };
