// The browser build played as a visitor plays it, in Debian's Chromium:
// the first visit's language question, the title menu, a two-player match
// on 5 holes sown by touch and paused by hiding the page, a match against
// the computer kept in the database and found again after a reload, a second visit
// that starts with the settings kept, one with the server gone, and the page
// as an app to install. The screen is judged by its pixels: a dead page, a
// wrong mapping of taps onto the canvas or lost settings all show there.
//
// Needs build/web (scripts/web.sh). Screenshots go to build/web-shots/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const repo = path.resolve(import.meta.dirname, '../..');
const site = path.join(repo, 'build/web');
const shots = path.join(repo, 'build/web-shots');
const menuSlide = 1500; // the title menu's buttons slide in and out between screens

// Where things stand at rest on the 1280x752 canvas, shown 1:1.
const at = {
  english: [490, 396],
  indonesian: [790, 396],
  play: [640, 401],
  twoPlayers: [820, 466],
  fiveHoles: [340, 496],
  start: [790, 501],
  gameSetup: [490, 501], // on the ready screen, to the setup panel
  formatCard: [310, 228], // the setup panel's match card
  player1Panel: [640, 551],
  quitNo: [760, 396],
  onePlayer: [460, 466],
  easy: [640, 426],
  rock: [440, 622],
  pauseQuit: [800, 396],
  quitYes: [530, 396],
  social: [950, 692],
  settings: [1090, 692],
  music: [570, 304],
  language: [640, 446], // on the settings screen, to the language screen
  languageIndonesian: [790, 376],
  // Beside the pause panel's buttons: the panel's indigo.
  pausePanel: [958, 400],
  // Player 1's holes left to right, then its store: one sowing's path.
  player1Path: [[350, 488], [495, 526], [640, 544], [785, 526], [930, 488], [1075, 376]],
};

let server, browser, url;

const launchOptions = {
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  // WebGL through the CPU: a test machine has no graphics card.
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
};

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), 'no build/web: run scripts/web.sh first');
  fs.mkdirSync(shots, { recursive: true });
  server = await serve(site);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch(launchOptions);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh visitor: a browser profile of its own, so nothing is kept from another test.
async function visit(viewport, options = {}, address = url) {
  const context = await browser.newContext({ viewport, hasTouch: true, ...options });
  const page = await context.newPage();
  const problems = [];
  const firstFrames = [];
  const said = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    said.push(message.text());
    const found = /first frame (\d+) ms/.exec(message.text());
    if (found) firstFrames.push(Number(found[1]));
  });
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById('status').textContent === '');
  return { context, page, problems, firstFrames, said };
}

// The screenshot's pixels as RGBA, read back through the page's own image
// decoder; small clips only (the numbers travel back as JSON).
async function pixels(page, clip) {
  const png = await page.screenshot({ clip });
  return page.evaluate(async (base64) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, image.width, image.height).data);
  }, png.toString('base64'));
}

// How many distinct colours (to 4 bits a channel) the whole page shows: a blank canvas has one.
async function colours(page) {
  const png = await page.screenshot();
  return page.evaluate(async (base64) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const rgba = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < rgba.length; i += 4) seen.add(((rgba[i] >> 4) << 8) | ((rgba[i + 1] >> 4) << 4) | (rgba[i + 2] >> 4));
    return seen.size;
  }, png.toString('base64'));
}

// The mean difference of two pictures of one size, 0 to 255.
function difference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; i += 4) {
    sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
  }
  return sum / (a.length / 4) / 3;
}

const around = ([x, y], r = 40) => ({ x: x - r, y: y - r, width: 2 * r, height: 2 * r });

// Where a point of the canvas shows in a window: the canvas's height fills
// the window's when the window is wider (the view widens to fill the sides),
// its width otherwise; centred either way. A window taller than wide shows
// the game turned a quarter turn clockwise, its top down the right edge.
function placer(width, height) {
  if (height > width) {
    const onSide = placer(height, width);
    return (point) => {
      const [x, y] = onSide(point);
      return [width - y, x];
    };
  }
  const scale = Math.min(width / 1280, height / 752);
  return ([x, y]) => [width / 2 + (x - 640) * scale, height / 2 + (y - 376) * scale];
}

// The language question: the cream lower half of the Indonesian bubble,
// beside its letters, where the start-up screen and the title menu are dark.
async function showsLanguageQuestion(page, place = (p) => p, scale = 1) {
  const rgba = await pixels(page, around(place([722, 418]), Math.max(4, 8 * scale)));
  let cream = 0;
  for (let i = 0; i < rgba.length; i += 4) if (rgba[i] > 210 && rgba[i + 1] > 200 && rgba[i + 2] > 170) cream++;
  return cream > (0.6 * rgba.length) / 4;
}

// A first visit on a busy machine can take a while to ask: wait for the
// question, and for its buttons to settle, before answering it.
async function waitForQuestion(page, place, scale) {
  await waitFor(() => showsLanguageQuestion(page, place, scale), 'the language question', 30000);
  await page.waitForTimeout(500);
}

// The PLAY button is bright brass around its dark letters; the language
// question has only the dark ground there.
async function showsTitleMenu(page, place = (p) => p, scale = 1) {
  const rgba = await pixels(page, around(place(at.play), 40 * scale));
  let brass = 0;
  for (let i = 0; i < rgba.length; i += 4) if (rgba[i] > 150 && rgba[i + 1] > 110) brass++;
  return brass > (0.4 * rgba.length) / 4;
}

// On the canvas shown 1:1, the settings button's brass too: the start-up
// screen's sign is brass where PLAY stands, but it has nothing there.
async function showsTitleMenuAtRest(page) {
  if (!(await showsTitleMenu(page))) return false;
  const rgba = await pixels(page, around(at.settings, 30));
  let brass = 0;
  for (let i = 0; i < rgba.length; i += 4) if (rgba[i] > 150 && rgba[i + 1] > 110) brass++;
  return brass > (0.3 * rgba.length) / 4;
}

// Clicks until the click is answered: a page still loading on a busy machine misses early clicks.
async function clickUntil(page, point, condition, what, tries = 10) {
  for (let i = 0; i < tries; ++i) {
    await page.mouse.click(...point);
    const end = Date.now() + 3000;
    while (Date.now() < end) {
      if (await condition()) return;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
  assert.fail(`${what} after ${tries} clicks`);
}

async function waitFor(condition, what, ms = 10000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await condition()) return;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  assert.fail(`${what} within ${ms} ms`);
}

// The page told it is hidden, and then shown again, as a browser tells a tab
// it leaves and comes back to. Headless Chromium keeps every page visible,
// so the page's own visibility state and its event stand in for the
// browser's, and the game's loop is held meanwhile, as a browser holds (or
// all but holds) the frames and timers of a hidden page: only what the page
// does at the event itself can pause the match before it is shown again.
async function setHidden(page, hidden) {
  await page.evaluate((hide) => {
    if (hide) {
      Module.pauseMainLoop();
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
    if (!hide) Module.resumeMainLoop();
  }, hidden);
}

// The pause panel's indigo beside its buttons, at rest on the canvas shown 1:1.
async function showsPausePanel(page) {
  const rgba = await pixels(page, around(at.pausePanel, 30));
  let indigo = 0;
  for (let i = 0; i < rgba.length; i += 4) if (rgba[i + 2] > rgba[i] + 20 && rgba[i + 2] > rgba[i + 1] + 10) indigo++;
  return indigo > (0.8 * rgba.length) / 4;
}

async function shot(page, name) {
  const file = path.join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  assert.ok((await colours(page)) > 50, `${name}: the page shows next to nothing`);
}

test('a first visit: the language question, the title menu, a two-player match sown by touch, a reload into it', async () => {
  const { context, page, problems, firstFrames } = await visit({ width: 1280, height: 752 });
  await waitForQuestion(page); // the start-up screen, then the question
  await shot(page, 'first-visit-1280x752');
  assert.equal(await showsTitleMenu(page), false, 'a first visit is asked its language before the menu');

  await page.mouse.click(...at.english);
  await waitFor(() => showsTitleMenu(page), 'the title menu after English was chosen');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  await page.waitForTimeout(menuSlide);
  await shot(page, 'title-menu-1280x752');

  // The browser's back is the game's back key: on the main screen it opens
  // the quit dialog over the menu, whose no brings the menu back.
  await page.waitForTimeout(menuSlide);
  await page.evaluate(() => history.back());
  await waitFor(async () => !(await showsTitleMenu(page)), 'the quit dialog after the browser went back');
  await page.waitForTimeout(menuSlide);
  await shot(page, 'quit-dialog-1280x752');
  await page.mouse.click(...at.quitNo);
  await waitFor(() => showsTitleMenu(page), 'the title menu again after no');
  await page.waitForTimeout(menuSlide);

  for (const button of [at.play, at.twoPlayers, at.fiveHoles, at.start]) {
    await page.mouse.click(...button);
    await page.waitForTimeout(menuSlide);
  }
  await page.touchscreen.tap(...at.player1Panel); // player 1 claims the first move
  await page.waitForTimeout(2500);
  await shot(page, 'match-start-1280x752');

  // Each tap along player 1's path shows on the cell tapped: the first hole
  // empties into the hand, every next cell takes a seed.
  for (const [index, cell] of at.player1Path.entries()) {
    const before = await pixels(page, around(cell));
    await page.touchscreen.tap(...cell);
    await page.waitForTimeout(700);
    const changed = difference(before, await pixels(page, around(cell)));
    assert.ok(changed > 1, `cell ${index} of player 1's path did not change when tapped (${changed.toFixed(2)})`);
  }
  await shot(page, 'match-sown-1280x752');

  // The page hidden mid-match: the match pauses at once, and stays paused
  // when the page is shown again.
  assert.equal(await showsPausePanel(page), false);
  await setHidden(page, true);
  await page.waitForTimeout(700);
  await setHidden(page, false);
  await waitFor(() => showsPausePanel(page), 'the pause panel once the page was shown again');
  await page.waitForTimeout(2000);
  assert.ok(await showsPausePanel(page), 'the match stays paused until the player resumes');
  await shot(page, 'match-paused-when-hidden-1280x752');

  // A second visit in the same browser: the language kept, no question, and
  // the match left unfinished found again, paused.
  firstFrames.length = 0;
  await page.reload();
  await waitFor(() => showsPausePanel(page), 'the unfinished match on a second visit, without the question', 15000);
  assert.ok(firstFrames.length === 1, 'the page tells its first frame once');

  assert.deepEqual(problems, []);
  await context.close();
});

// The settings file as the page's database holds it (its file system's
// entry), read or replaced from the page as another tab's save would.
async function storedSettings(page, name = 'zomar_data.ini') {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const opened = indexedDB.open('/settings');
    opened.onerror = () => reject(opened.error);
    opened.onsuccess = () => {
      const got = opened.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(`/settings/${name}`);
      got.onsuccess = () => resolve(got.result ? new TextDecoder().decode(got.result.contents) : null);
      got.onerror = () => reject(got.error);
    };
  }), name);
}

async function storeSettings(page, text) {
  return page.evaluate((bytes) => new Promise((resolve, reject) => {
    const opened = indexedDB.open('/settings');
    opened.onerror = () => reject(opened.error);
    opened.onsuccess = () => {
      const files = opened.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const put = files.put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(bytes) },
        '/settings/zomar_data.ini');
      put.onsuccess = () => resolve();
      put.onerror = () => reject(put.error);
    };
  }), text);
}

// The saved match as the page's database holds it; null when there is none.
async function storedMatch(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opened = indexedDB.open('/settings');
    opened.onerror = () => reject(opened.error);
    opened.onsuccess = () => {
      const got = opened.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/settings/saved_match.txt');
      got.onsuccess = () => resolve(got.result ? new TextDecoder().decode(got.result.contents) : null);
      got.onerror = () => reject(got.error);
    };
  }));
}

test('a match against the computer is kept in the database and found again, paused, after a reload; quitting it removes it', async () => {
  const { context, page, problems } = await visit({ width: 1280, height: 752 });
  await page.waitForTimeout(3000);
  await page.mouse.click(...at.english);
  await waitFor(() => showsTitleMenu(page), 'the title menu after English was chosen');
  await page.waitForTimeout(menuSlide);
  for (const button of [at.play, at.onePlayer, at.easy, at.fiveHoles, at.start]) {
    await page.mouse.click(...button);
    await page.waitForTimeout(menuSlide);
  }
  assert.equal(await storedMatch(page), null, 'no match is kept before one is played');
  // The hand game's rock until someone wins it; the first turn then keeps the match.
  await clickUntil(page, at.rock, async () => (await storedMatch(page)) !== null, 'a kept match once play began');
  // Some of the person's own sowing, and the computer's, when they come.
  for (let round = 0; round < 3; ++round) {
    for (const cell of at.player1Path) {
      await page.touchscreen.tap(...cell);
      await page.waitForTimeout(150);
    }
    await page.waitForTimeout(1500);
  }
  const kept = await storedMatch(page);
  assert.match(kept, /^saved_match\/1 shells=\d+\nmatch\/1 /);

  await page.reload();
  await waitFor(() => showsPausePanel(page), 'the kept match, paused, after the reload', 15000);
  await shot(page, 'match-resumed-after-reload-1280x752');
  assert.equal(await storedMatch(page), kept, 'the resumed match is the one kept');

  // The pause panel's quit and its yes leave the match: nothing is kept any more.
  await page.mouse.click(...at.pauseQuit);
  await page.waitForTimeout(menuSlide);
  await page.mouse.click(...at.quitYes);
  await waitFor(async () => (await storedMatch(page)) === null, 'the kept match gone once the match was quit');
  await waitFor(() => showsTitleMenu(page), 'the title menu after the match was quit');
  assert.deepEqual(problems, []);
  await context.close();
});

test('two tabs of one site add up their shells; the social button opens the game\'s own page; the page speaks the language chosen', async () => {
  const { context, page, problems } = await visit({ width: 1280, height: 752 });
  await waitForQuestion(page);
  await page.mouse.click(...at.english);
  await waitFor(() => showsTitleMenu(page), 'the title menu after English was chosen');
  await waitFor(async () => /language = 0/.test((await storedSettings(page)) ?? ''), 'the first save in the database');
  await page.waitForTimeout(menuSlide);

  // Another tab of the site saves 500 shells and Indonesian meanwhile.
  const mine = await storedSettings(page);
  await storeSettings(page, mine.replace('language = 0', 'language = 1').replace(/shell = \d+/, 'shell = 500'));

  // This tab turns the music off and leaves the settings screen, which saves:
  // its settings go in, and the other tab's shells stay.
  await page.mouse.click(...at.settings);
  await page.waitForTimeout(menuSlide);
  await page.mouse.click(...at.music);
  await page.evaluate(() => history.back());
  await waitFor(async () => /bgm = 0/.test((await storedSettings(page)) ?? ''), 'the save after the settings screen');
  const both = await storedSettings(page);
  assert.match(both, /shell = 500\n/);
  assert.match(both, /language = 0\n/);
  await waitFor(() => showsTitleMenu(page), 'the title menu again');
  await page.waitForTimeout(menuSlide);

  // The social button, let go on, opens the makers' part of the game's own page beside it.
  const opened = context.waitForEvent('page');
  await page.mouse.click(...at.social);
  const about = await opened;
  await about.waitForLoadState();
  assert.equal(about.url(), `${url}about.html#makers`);
  assert.match(await about.content(), /id="makers"/);

  // Indonesian chosen on the settings screen: the page speaks it too.
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  for (const button of [at.settings, at.language, at.languageIndonesian]) {
    await page.mouse.click(...button);
    await page.waitForTimeout(menuSlide);
  }
  await waitFor(async () => (await page.evaluate(() => document.documentElement.lang)) === 'id',
    'the page in Indonesian once Indonesian was chosen on the settings screen');
  assert.deepEqual(problems, []);
  await context.close();
});

// The same game on a phone held upright (at two densities) and on its side:
// the view fills the window, turned on one held upright, and the title menu
// and a match answer taps where they are drawn; the first tap takes the
// whole screen and asks for the settings to be kept; the page speaks the
// language chosen.
for (const [width, height, density, first] of [[412, 915, 2, 'english'], [360, 800, 3, 'english'], [915, 412, 2, 'indonesian']]) {
  test(`a phone at ${width}x${height}: the title menu and a match fill the window and answer touch`, async () => {
    const { context, page, problems, said } = await visit({ width, height },
      { deviceScaleFactor: density, isMobile: true });
    const place = placer(width, height);
    const scale = Math.min(Math.max(width, height) / 1280, Math.min(width, height) / 752);
    await waitForQuestion(page, place, scale);
    await shot(page, `first-visit-${width}x${height}`);
    assert.equal(await showsTitleMenu(page, place, scale), false);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    await page.touchscreen.tap(...place(at[first]));
    await waitFor(() => showsTitleMenu(page, place, scale),
      `the title menu after ${first} was tapped where the fitted view shows it`);
    assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'the first tap goes fullscreen');
    assert.ok(said.some((line) => /^dakon: storage kept: (true|false)$/.test(line)), 'the page asks to keep its storage');
    assert.equal(await page.evaluate(() => document.documentElement.lang), first === 'english' ? 'en' : 'id');
    await page.waitForTimeout(menuSlide);
    await shot(page, `title-menu-${width}x${height}`);

    for (const button of [at.play, at.twoPlayers, at.fiveHoles, at.start]) {
      await page.touchscreen.tap(...place(button));
      await page.waitForTimeout(menuSlide);
    }
    await page.touchscreen.tap(...place(at.player1Panel));
    await page.waitForTimeout(2500);
    await shot(page, `match-start-${width}x${height}`);
    for (const [index, cell] of at.player1Path.entries()) {
      const before = await pixels(page, around(place(cell), 40 * scale));
      await page.touchscreen.tap(...place(cell));
      await page.waitForTimeout(700);
      const changed = difference(before, await pixels(page, around(place(cell), 40 * scale)));
      assert.ok(changed > 1, `cell ${index} of player 1's path did not change when tapped (${changed.toFixed(2)})`);
    }
    await shot(page, `match-sown-${width}x${height}`);

    // The phone turned mid-match, and back: the match goes on where it was,
    // laid out for each shape. The sowing ended in the store, so player 1
    // sows again from the second hole, a tap on each shape.
    for (const [index, [w, h]] of [[height, width], [width, height]].entries()) {
      await page.setViewportSize({ width: w, height: h });
      await page.waitForTimeout(1500);
      const turned = placer(w, h);
      const cell = at.player1Path[index + 1];
      const r = 40 * Math.min(Math.max(w, h) / 1280, Math.min(w, h) / 752);
      const before = await pixels(page, around(turned(cell), r));
      await page.touchscreen.tap(...turned(cell));
      await page.waitForTimeout(700);
      const changed = difference(before, await pixels(page, around(turned(cell), r)));
      assert.ok(changed > 1, `at ${w}x${h}, cell ${index + 1} did not change when tapped (${changed.toFixed(2)})`);
      await shot(page, `match-turned-${w}x${h}`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
}

// The page as an app: Chromium reads its manifest without a fault, finds
// nothing against installing it (in a profile kept on disk, as a person's
// is), and each of its icons is the size it says.
// The match format is a file of the game's own beside the settings: chosen
// on the setup panel, it is in the database at once and there on a reload.
test('a match format chosen on the setup panel is kept in the database', async () => {
  const { context, page, problems } = await visit({ width: 1280, height: 752 });
  await waitForQuestion(page);
  await clickUntil(page, at.english, () => showsTitleMenu(page), 'the title menu after English was chosen');
  await page.waitForTimeout(menuSlide);
  for (const button of [at.play, at.twoPlayers, at.fiveHoles, at.gameSetup]) {
    await page.mouse.click(...button);
    await page.waitForTimeout(menuSlide);
  }
  await page.mouse.click(...at.formatCard);
  await waitFor(async () => /format=pair/.test((await storedSettings(page, 'match_format.ini')) ?? ''),
    'the fair pair in the database');
  await page.reload();
  await page.waitForFunction(() => document.getElementById('status').textContent === '');
  await waitFor(() => showsTitleMenuAtRest(page), 'the title menu on the next visit');
  assert.match(await storedSettings(page, 'match_format.ini'), /format=pair/);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page is an app Chromium would install: its manifest and its icons', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dakon-profile-'));
  const context = await chromium.launchPersistentContext(profile, { ...launchOptions, viewport: { width: 1280, height: 752 } });
  try {
    const page = context.pages()[0] ?? (await context.newPage());
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('status').textContent === '');
    const devtools = await context.newCDPSession(page);
    const { errors, data } = await devtools.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Dakon');
    assert.equal(manifest.short_name, 'Dakon');
    assert.equal(new URL(manifest.start_url, url).href, url);
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
    assert.equal(manifest.orientation, 'landscape');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    const sizes = manifest.icons.map((icon) => icon.sizes).sort();
    assert.deepEqual(sizes, ['192x192', '512x512']);
    for (const icon of manifest.icons) {
      const drawn = await page.evaluate(async (src) => {
        const image = await createImageBitmap(await (await fetch(src)).blob());
        return `${image.width}x${image.height}`;
      }, icon.src);
      assert.equal(drawn, icon.sizes);
    }
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// With the network cut (the server stopped), a second visit plays from the
// copy the page's worker kept, to the title menu with the settings kept; a
// new build, once the server is back, replaces that copy with its own.
test('a second visit with the server stopped plays to the title menu; a new build replaces the kept copy', async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'dakon-site-'));
  fs.cpSync(site, copy, { recursive: true });
  let own = await serve(copy);
  const port = own.address().port;
  const address = `http://127.0.0.1:${port}/`;
  const stop = () => new Promise((resolve) => { own.close(resolve); own.closeAllConnections(); });
  const keptCaches = (page) => page.evaluate(async () => {
    const names = await caches.keys();
    const counts = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys()).length));
    return names.map((name, i) => [name, counts[i]]);
  });
  const { context, page, problems } = await visit({ width: 1280, height: 752 }, {}, address);
  try {
    await waitForQuestion(page);
    await clickUntil(page, at.english, () => showsTitleMenu(page), 'the title menu after English was chosen');
    await waitFor(async () => {
      const kept = await keptCaches(page);
      return kept.length === 1 && kept[0][1] === 9;
    }, 'the page and its files kept by its worker');
    const [[before]] = await keptCaches(page);

    await stop();
    await page.goto(address);
    await page.waitForFunction(() => document.getElementById('status').textContent === '');
    await waitFor(() => showsTitleMenuAtRest(page), 'the title menu on a visit with the server stopped');
    assert.equal(await page.evaluate(() => fetch('not-kept.txt').then(() => 'fetched', () => 'no network')), 'no network');
    await shot(page, 'offline-visit-1280x752');

    // The next build: its worker is another file, with another version.
    for (const name of ['service_worker.js.br', 'service_worker.js.gz']) fs.rmSync(path.join(copy, name));
    const worker = path.join(copy, 'service_worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const version = '([0-9a-f]+)'/, "const version = '$1next'"));
    own = await serve(copy, port);
    await page.reload();
    await waitFor(async () => {
      const kept = await keptCaches(page);
      return kept.length === 1 && kept[0][0] === `${before}next` && kept[0][1] === 9;
    }, 'the new build\'s copy in place of the old one', 20000);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await stop();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
