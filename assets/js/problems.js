// The problems the engine found in the text box's GABC: listed under the text
// box (one item per problem, with its line and column) and marked in the text
// itself. Clicking an item puts the cursor on the problem.
//
// Every text comes from the engine or the user: it is set as text, never as
// markup.

// Puts the cursor at a UTF-16 offset of the text box and shows it.
export function placeCursor(editor, start, end = start) {
    editor.focus({ preventScroll: true });
    editor.setSelectionRange(start, end);
    scrollToOffset(editor, start);
}

// Scrolls the text box so that the line holding offset is in view, measured
// on the marks layer, which lays the text out exactly as the text box does.
export function scrollToOffset(editor, offset) {
    const marks = document.getElementById('editor-marks');
    if (!marks) return;
    const probe = document.createElement('span');
    probe.textContent = '\u200b';
    const saved = [...marks.childNodes];
    marks.replaceChildren(document.createTextNode(editor.value.slice(0, offset)), probe,
        document.createTextNode(editor.value.slice(offset)));
    const top = probe.offsetTop;
    const height = probe.offsetHeight || 16;
    marks.replaceChildren(...saved);
    if (top < editor.scrollTop || top + height > editor.scrollTop + editor.clientHeight) {
        editor.scrollTop = Math.max(0, top - editor.clientHeight / 3);
    }
    marks.scrollTop = editor.scrollTop;
    // The page scrolls the text box itself into view as well.
    const box = editor.getBoundingClientRect();
    if (box.top < 0 || box.bottom > window.innerHeight) editor.scrollIntoView({ block: 'nearest' });
}

function describe(problem) {
    return `Riga ${problem.line}, colonna ${problem.column}`;
}

// The text box's text with each problem's characters in a mark; a problem of
// no length marks the character after it (or a blank at the end of a line).
function fillMarks(marks, text, problems) {
    if (problems.length === 0) {
        // Nothing to mark: an empty layer. A copy of the text would be laid
        // out again after every redraw, a cost that grows with the text.
        if (marks.firstChild) marks.replaceChildren();
        return;
    }
    const nodes = [];
    let at = 0;
    const sorted = [...problems].sort((a, b) => a.offset - b.offset);
    for (const problem of sorted) {
        const start = Math.max(problem.offset, at);
        if (start > text.length) break;
        let end = Math.min(text.length, problem.offset + Math.max(problem.length, 1));
        if (end <= start) continue;
        if (start > at) nodes.push(document.createTextNode(text.slice(at, start)));
        const mark = document.createElement('mark');
        let marked = text.slice(start, end);
        if (marked === '\n') marked = ' \n';
        mark.textContent = marked;
        nodes.push(mark);
        at = end;
    }
    if (at < text.length) nodes.push(document.createTextNode(text.slice(at)));
    // A final line end needs a character after it to take up its line.
    nodes.push(document.createTextNode('\u200b'));
    marks.replaceChildren(...nodes);
    marks.scrollTop = document.getElementById('editor')?.scrollTop ?? 0;
}

function fillList(list, editor, problems) {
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

export function wireProblems() {
    const editor = document.getElementById('editor');
    const marks = document.getElementById('editor-marks');
    if (!editor) return;
    document.addEventListener('neumora-rendered', (event) => {
        showProblems(event.detail.text, event.detail.problems);
    });
    if (marks) {
        editor.addEventListener('scroll', () => { marks.scrollTop = editor.scrollTop; });
        // Resizing the text box re-flows both copies the same way; only the
        // scroll position needs following.
        new ResizeObserver(() => { marks.scrollTop = editor.scrollTop; }).observe(editor);
    }
}
