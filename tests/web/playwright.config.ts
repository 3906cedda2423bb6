// The browser tests of the web edition: Debian's chromium driven by Playwright (no browser
// is downloaded), against the site that web/build.sh built into $NUBERIKA_SITE, served on
// the loopback address by the project's own server.
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: '.',
  testMatch: '*.spec.ts',
  globalSetup: './global-setup.ts',
  fullyParallel: true,
  workers: 2,
  retries: 0,
  timeout: 90_000,
  expect: { timeout: 5_000 },
  reporter: [['list']],
  use: {
    baseURL: process.env.NUBERIKA_URL,
    viewport: { width: 443, height: 325 },
    deviceScaleFactor: 1,
    launchOptions: {
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
      // As root (CI) chromium needs --no-sandbox; the network is closed, so nothing of
      // chromium's own should try to reach it.
      args: [
        '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run',
      ],
    },
  },
});
