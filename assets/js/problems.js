// The problems the engine found in the text box's GABC: listed under the text
// box (one item per problem, with its line and column) and marked in the text
// itself. Clicking an item puts the cursor on the problem.
//
// Every text comes from the engine or the user: it is set as text, never as
// markup.

import { placeInOrder } from './node-order.js';

// Puts the cursor at a UTF-16 offset of the text box and shows it.
export function placeCursor(editor, start, end = start) {
    editor.focus({ preventScroll: true });
    editor.setSelectionRange(start, end);
    scrollToOffset(editor, start);
}

// The layer's content box, moved with the text box's scroll (the layer only
// holds the text up to its last mark, so it cannot scroll as far itself).
function marksText(marks) {
    let inner = marks.firstElementChild;
    if (!inner) {
        inner = document.createElement('div');
        inner.className = 'editor-marks-text';
        marks.appendChild(inner);
    }
    return inner;
}

function followScroll(editor, marks) {
    const shift = editor.scrollTop;
    const inner = marksText(marks);
    const transform = shift ? `translateY(${-shift}px)` : '';
    if (inner.style.transform !== transform) inner.style.transform = transform;
}

// Scrolls the text box so that the line holding offset is in view, measured
// on the marks layer, which lays the text out exactly as the text box does.
export function scrollToOffset(editor, offset) {
    const marks = document.getElementById('editor-marks');
    if (!marks) return;
    const inner = marksText(marks);
    const probe = document.createElement('span');
    probe.textContent = '\u200b';
    const saved = [...inner.childNodes];
    const transform = inner.style.transform;
    inner.style.transform = '';
    inner.replaceChildren(document.createTextNode(editor.value.slice(0, offset)), probe,
        document.createTextNode(editor.value.slice(offset)));
    // From the top of the text box's scrolled content (its padding included).
    const top = probe.getBoundingClientRect().top - marks.getBoundingClientRect().top - marks.clientTop;
    const height = probe.offsetHeight || 16;
    inner.replaceChildren(...saved);
    inner.style.transform = transform;
    if (top < editor.scrollTop || top + height > editor.scrollTop + editor.clientHeight) {
        editor.scrollTop = Math.max(0, top - editor.clientHeight / 3);
    }
    followScroll(editor, marks);
    // The page scrolls the text box itself into view as well.
    const box = editor.getBoundingClientRect();
    if (box.top < 0 || box.bottom > window.innerHeight) editor.scrollIntoView({ block: 'nearest' });
}

function describe(problem) {
    return `Riga ${problem.line}, colonna ${problem.column}`;
}

// The marks layer's lines as shown: for each, what it shows (its text and
// its marks) and its element.
let markedLines = [];

// The [start, end) ranges to mark, in text order, not overlapping; a problem
// of no length marks the character after it.
function markedRanges(text, problems) {
    const ranges = [];
    let at = 0;
    for (const problem of [...problems].sort((a, b) => a.offset - b.offset)) {
        const start = Math.max(problem.offset, at);
        if (start > text.length) break;
        const end = Math.min(text.length, problem.offset + Math.max(problem.length, 1));
        if (end <= start) continue;
        ranges.push([start, end]);
        at = end;
    }
    return ranges;
}

// One line of the layer: its text, with the marked parts in marks; a mark of
// the line end alone is a blank after the text. An empty line holds a
// character of no width, to take up its line.
function lineElement(text, spans) {
    const line = document.createElement('div');
    let at = 0;
    for (const [start, end] of spans) {
        if (start > at) line.appendChild(document.createTextNode(text.slice(at, start)));
        const mark = document.createElement('mark');
        mark.textContent = start < text.length ? text.slice(start, Math.min(end, text.length)) : ' ';
        line.appendChild(mark);
        at = Math.min(end, text.length);
    }
    if (at < text.length) line.appendChild(document.createTextNode(text.slice(at)));
    if (!line.firstChild) line.textContent = '\u200b';
    return line;
}

// The text box's text with each problem's characters in a mark, one element
// per line and only down to the last marked line: the lines below it mark
// nothing and would only be laid out again. A line whose text and marks are
// as shown keeps its element, so that typing lays out again only the lines
// it changed, not a copy of the whole text.
function fillMarks(marks, text, problems) {
    const inner = marksText(marks);
    const ranges = markedRanges(text, problems);
    if (ranges.length === 0) {
        if (inner.firstChild) inner.replaceChildren();
        markedLines = [];
        return;
    }
    const wanted = [];
    let next = 0;
    for (let lineStart = 0; next < ranges.length; lineStart += 1) {
        const found = text.indexOf('\n', lineStart);
        const lineEnd = found < 0 ? text.length : found;
        // The ranges on this line, its line end included, relative to its start.
        const spans = [];
        while (next < ranges.length && ranges[next][0] <= lineEnd) {
            const [start, end] = ranges[next];
            spans.push([Math.max(start, lineStart) - lineStart, Math.min(end, lineEnd + 1) - lineStart]);
            if (end > lineEnd + 1) break;
            next += 1;
        }
        const lineText = text.slice(lineStart, lineEnd);
        wanted.push({ key: `${spans.join(';')}|${lineText}`, text: lineText, spans });
        if (found < 0) break;
        lineStart = lineEnd;
    }
    const lines = wanted.map(({ key, text: lineText, spans }, i) => {
        const shown = markedLines[i];
        return shown && shown.key === key ? shown : { key, node: lineElement(lineText, spans) };
    });
    // Only the lines that changed are put in; the others stay where they are.
    const nodes = new Set(lines.map(({ node }) => node));
    for (const { node } of markedLines) if (!nodes.has(node)) node.remove();
    placeInOrder(inner, lines.map(({ node }) => node));
    markedLines = lines;
}

// What the list shows, to leave it alone when a redraw finds the same problems.
let listedKey = null;

function fillList(list, editor, problems) {
    const key = JSON.stringify(problems.map(({ line, column, offset, length, message }) =>
        [line, column, offset, length, message]));
    if (key === listedKey && list.isConnected) return;
    listedKey = key;
    const items = problems.map((problem) => {
        const item = document.createElement('li');
        item.dataset.line = String(problem.line);
        item.dataset.column = String(problem.column);
        item.dataset.offset = String(problem.offset);
        const button = document.createElement('button');
        button.type = 'button';
        const place = document.createElement('span');
        place.className = 'problem-place';
        place.textContent = describe(problem);
        button.append(place, document.createTextNode(problem.message));
        button.addEventListener('click', () => {
            placeCursor(editor, problem.offset, problem.offset + Math.max(problem.length, 0));
        });
        item.appendChild(button);
        return item;
    });
    list.replaceChildren(...items);
    list.hidden = items.length === 0;
}

// Shows the problems of the drawing just made from text.
export function showProblems(text, problems) {
    const editor = document.getElementById('editor');
    const list = document.getElementById('gabc-problems');
    const marks = document.getElementById('editor-marks');
    if (!editor || !list) return;
    // A text typed since that render would put the marks in the wrong places;
    // the next render (already asked for by the typing) brings the right ones.
    const current = editor.value === text ? problems : [];
    fillList(list, editor, current);
    if (marks) fillMarks(marks, editor.value, current);
}

// lastRender: the text and problems of the drawing shown already, if any.
export function wireProblems(lastRender = null) {
    const editor = document.getElementById('editor');
    const marks = document.getElementById('editor-marks');
    if (!editor) return;
    document.addEventListener('neumora-rendered', (event) => {
        showProblems(event.detail.text, event.detail.problems);
    });
    if (lastRender) showProblems(lastRender.text, lastRender.problems);
    if (marks) {
        followScroll(editor, marks);
        editor.addEventListener('scroll', () => followScroll(editor, marks));
        // Resizing the text box re-flows both copies the same way; only the
        // scroll position needs following.
        new ResizeObserver(() => followScroll(editor, marks)).observe(editor);
    }
}
