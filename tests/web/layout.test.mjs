// The two columns: side by side on a wide window, stacked (sidebar below the
// main column, the page scrolling as a whole) at 800 wide or less.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, pageFor, assertNoPageErrors, afterRender, setControl } from './harness.mjs';

const shared = useBrowser();

function readLayout() {
  const box = (selector) => {
    const r = document.querySelector(selector).getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width };
  };
  const preview = document.getElementById('chant-preview');
  return {
    window: document.documentElement.clientWidth,
    pageHeight: document.documentElement.scrollHeight,
    windowHeight: window.innerHeight,
    main: box('.main-column'),
    sidebar: box('.settings-sidebar'),
    preview: {
      width: preview.clientWidth,
      drawing: preview.querySelector('svg')?.getBoundingClientRect().width ?? null,
    },
  };
}

// [window width, how the columns must stand]
const widths = [
  [1400, (l) => {
    assert.equal(l.sidebar.width, 320);
    assert.equal(l.sidebar.right, l.window);
    assert.ok(l.main.right <= l.sidebar.left, 'main column overlaps the sidebar');
    assert.equal(l.main.top, 80);
    assert.equal(l.sidebar.top, 80);
    assert.equal(l.pageHeight, l.windowHeight, 'the page itself scrolls');
  }],
  [800, (l) => {
    assert.ok(l.sidebar.top >= l.main.bottom, `sidebar top ${l.sidebar.top} above main bottom ${l.main.bottom}`);
    assert.equal(l.sidebar.width, l.window);
    assert.equal(l.main.width, l.window);
    assert.ok(l.pageHeight > l.windowHeight, 'the page does not scroll as a whole');
  }],
  [600, (l) => assert.ok(l.sidebar.top >= l.main.bottom)],
];

test('columns side by side on a wide window, stacked on a narrow one', async (t) => {
  const page = await pageFor(t, shared);
  for (const [width, check] of widths) {
    await page.setViewportSize({ width, height: 900 });
    // Redraw at the new width, as any change would.
    await afterRender(page, () => setControl(page, 'spacingSlider', '0.8'));
    const layout = await page.evaluate(readLayout);
    check(layout);
    assert.ok(layout.preview.width <= layout.main.width, `${width}: preview wider than its column`);
    // The chant is laid out for the preview's width and shown at that width.
    assert.ok(Math.abs(layout.preview.drawing - layout.preview.width) < 1, `${width}: drawing ${layout.preview.drawing} wide`);
  }
  assertNoPageErrors(page);
});
