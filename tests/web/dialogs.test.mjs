// The extracted-text dialog and the credits dialog: what they show, stacking,
// and closing by their button or by a click outside their box.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, renderCount, drawingCurrent } from './harness.mjs';

const shared = useBrowser();

const FIRST_STANZA =
  'UT queant laxis resonáre fibris Mira gestórum fámuli tuórum, Solve pollúti lábii reátum, Sancte Joánnes. ';

// The open dialogs of one kind, in the order they were opened.
const dialogs = (page, layer) =>
  page.$$eval(`.modal-layer.${layer}`, (layers) =>
    layers.map((el) => ({
      id: el.id,
      mark: el.dataset.mark ?? null,
      heading: el.querySelector('h3')?.textContent ?? null,
      text: el.querySelector('textarea')?.value ?? null,
      button: el.querySelector('button').textContent,
    })),
  );

// Follows a link as the user does (a click, or Enter when a dialog covers
// the page and the link still has the focus); a link acts in the page and
// never navigates.
async function clickLink(page, id, by = 'click') {
  const url = page.url();
  // Redraws are drawn after the events asking for them: the earlier ones
  // are waited for, and any the link asked for would be waited for too.
  await drawingCurrent(page);
  const renders = await renderCount(page);
  if (by === 'click') await page.click(`#${id}`);
  else await page.press(`#${id}`, 'Enter');
  assert.equal(page.url(), url, `${id} navigated`);
  await drawingCurrent(page);
  assert.equal(await renderCount(page), renders, `${id} redrew the preview`);
}

// Marks the dialogs open now, so that each can be told apart later.
const markDialogs = (page, layer) =>
  page.$$eval(`.modal-layer.${layer}`, (layers) => layers.forEach((el, i) => { el.dataset.mark = String(i); }));

test('"Visualizza Testo" shows the lyrics one stanza a line; dialogs stack and close one by one', async (t) => {
  const page = await pageFor(t, shared);
  await clickLink(page, 'lnkShowText');
  await clickLink(page, 'lnkShowText', 'Enter');
  // The text comes from the engine, which may answer from its worker: the
  // second dialog can open a moment after the key.
  await page.waitForFunction(() => document.querySelectorAll('.modal-layer.text-layer').length >= 2);
  await markDialogs(page, 'text-layer');

  const open = await dialogs(page, 'text-layer');
  assert.equal(open.length, 2);
  for (const dialog of open) {
    assert.equal(dialog.id, 'text-modal');
    assert.equal(dialog.heading, 'Testo Estratto dal GABC');
    assert.equal(dialog.button, 'Chiudi');
    const lines = dialog.text.split('\n');
    assert.ok(dialog.text.startsWith(FIRST_STANZA + '\n'), JSON.stringify(dialog.text.slice(0, 120)));
    assert.ok(lines[1].startsWith('2.  Núntius celso véniens Olýmpo, '), lines[1]);
    assert.equal(lines.length, 5);
    assert.ok(lines[4].startsWith('5.  Sit decus Patri'), lines[4]);
    assert.ok(lines[4].endsWith('Témporis aevo. Amen.'), lines[4]);
  }

  // The lower dialog's own button closes it and leaves the upper one open.
  await page.$eval('.modal-layer.text-layer[data-mark="0"] button', (button) => button.click());
  assert.deepEqual((await dialogs(page, 'text-layer')).map((d) => d.mark), ['1']);
  await page.click('.modal-layer.text-layer[data-mark="1"] button');
  assert.deepEqual(await dialogs(page, 'text-layer'), []);

  // A click on the layer outside the box closes it; one inside does not.
  await clickLink(page, 'lnkShowText');
  await page.click('.modal-layer.text-layer textarea');
  assert.equal((await dialogs(page, 'text-layer')).length, 1);
  await page.mouse.click(5, 5);
  assert.deepEqual(await dialogs(page, 'text-layer'), []);
  assertNoPageErrors(page);
});

test('the text dialog reads the text box as it stands, grouping or not', async (t) => {
  const page = await pageFor(t, shared);
  await page.check('#group-verses-toggle');
  await page.fill('#editor', 'name: Kyrie;\n%%\n(c4) Ký(f)ri(g)e(h) e(g)lé(f)i(e)son.(f) (::)');
  await clickLink(page, 'lnkShowText');
  assert.equal((await dialogs(page, 'text-layer'))[0].text, 'Kýrie eléison.');
  assertNoPageErrors(page);
});

test('the credits dialog opens, closes by "Chiudi" and by a click outside its box', async (t) => {
  const page = await pageFor(t, shared);
  await clickLink(page, 'lnkCredits');
  const content = await page.$eval('.modal-layer.credits-layer', (layer) => ({
    name: layer.querySelector('.credits-name')?.textContent,
    links: [...layer.querySelectorAll('a')].map((a) => a.target),
    text: layer.textContent,
  }));
  assert.equal(content.name, 'Neumora');
  // The licences open outside the editor.
  assert.deepEqual(content.links, ['_blank', '_blank', '_blank']);
  // A real text: what it is, its licence, the faces' authors and licences.
  for (const wanted of ['GABC', 'GNU GPL v3', 'Georg Duffner', 'SIL Open Font License', 'URW', 'jsPDF', 'WebKitGTK']) {
    assert.ok(content.text.includes(wanted), `the credits lack ${wanted}`);
  }
  assert.doesNotMatch(content.text, /riferimenti interni|This utility/);
  assert.equal((await dialogs(page, 'credits-layer'))[0].button, 'Chiudi');
  await page.click('.modal-layer.credits-layer button');
  assert.deepEqual(await dialogs(page, 'credits-layer'), []);

  await clickLink(page, 'lnkCredits');
  await page.click('.modal-layer.credits-layer .credits-name');
  assert.equal((await dialogs(page, 'credits-layer')).length, 1);
  await page.mouse.click(5, 5);
  assert.deepEqual(await dialogs(page, 'credits-layer'), []);
  assertNoPageErrors(page);
});
