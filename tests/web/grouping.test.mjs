// "Raggruppa Strofe" draws the five stanzas of the sample as one, their texts
// stacked in five rows under the first stanza's notes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, afterRender, setControl } from './harness.mjs';

const shared = useBrowser();

// The lyric rows of the drawing: for each place that carries lyrics (its
// line and its note group), the texts top to bottom without their hyphens.
function lyricPlaces() {
  const places = new Map();
  const lines = [...document.querySelectorAll('#chant-preview svg g.chantLine')];
  lines.forEach((line, index) => {
    for (const text of line.querySelectorAll('text.lyric:not(.directive)')) {
      const key = `${index} ${text.parentNode.getAttribute('transform')}`;
      if (!places.has(key)) places.set(key, []);
      places.get(key).push([parseFloat(text.getAttribute('y')), text.textContent.replace(/-$/, '')]);
    }
  });
  return [...places.values()].map((rows) => rows.sort((a, b) => a[0] - b[0]).map(([, text]) => text));
}

test('grouping stacks the five stanzas under one melody, and ungrouping restores them', async (t) => {
  const page = await pageFor(t, shared);
  const ungrouped = await page.evaluate(lyricPlaces);
  assert.ok(ungrouped.every((rows) => rows.length === 1), 'stacked lyrics before grouping');

  await afterRender(page, () => setControl(page, 'group-verses-toggle', true, 'change'));
  assert.equal(await page.evaluate(() => window.neumora.userSettings.allVersesToOneLine), true);
  const places = await page.evaluate(lyricPlaces);
  // The initial "U" takes the first letter of the first stanza's first syllable.
  assert.deepEqual(places[0], ['T', '2. Nún', '3. Il', '4. Ven', '5. Sit']);
  assert.deepEqual(places[1], ['que', 'ti', 'le', 'tris', 'de']);
  // Every one of the 38 syllables of the melody carries five rows; the Amen
  // follows with one row each.
  assert.equal(places.filter((rows) => rows.length === 5).length, 38);
  assert.deepEqual(places.slice(-3), [['nes.', 'mit.', 'cis.', 'dit.', 'vo.'], ['A'], ['men.']]);
  assert.equal(places.length, 40);
  assert.equal(await page.$$eval('#chant-preview svg text.dropCap', (els) => els.map((el) => el.textContent).join()), 'U');

  await afterRender(page, () => setControl(page, 'group-verses-toggle', false, 'change'));
  assert.deepEqual(await page.evaluate(lyricPlaces), ungrouped);
  assertNoPageErrors(page);
});
