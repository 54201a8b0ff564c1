// Putting elements in order among their parent's children while moving only
// those that are not already in their place: a node taken out of the
// document and put back is styled and laid out anew, and with it everything
// it holds.

// Puts `nodes` in order right after `after` (first, when null).
export function placeInOrder(parent, nodes, after = null) {
    let before = after;
    for (const node of nodes) {
        const place = before ? before.nextSibling : parent.firstChild;
        if (place !== node) parent.insertBefore(node, place);
        before = node;
    }
}

// The last of the children before the first one `isItem` holds for (null
// when that one comes first): where a run of such children begins.
export function lastBefore(parent, isItem) {
    let before = null;
    for (const child of parent.childNodes) {
        if (isItem(child)) break;
        before = child;
    }
    return before;
}
