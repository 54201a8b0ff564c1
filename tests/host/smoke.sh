#!/usr/bin/env bash
# The desktop window for real, under a virtual display: the host starts, the
# editor page loads from the asset table, the engine draws the sample hymn,
# and the link opener hands new-window web links (and only those) to the
# host. The host's self-test hook (NEUMORA_SELF_TEST) writes what it saw to
# a JSON report and a snapshot, then closes the window; this script checks
# the report.
#
# A second run opens a GABC file given as the program's argument (CRLF line
# ends, a byte order mark, non-ASCII text), edits and saves it in place, and
# checks the file byte for byte.
#
#   tests/host/smoke.sh PATH/TO/neumora [REPORT.json]
set -uo pipefail

host="${1:?usage: smoke.sh PATH/TO/neumora [REPORT.json]}"
report="${2:-$(mktemp -d /tmp/neumora-smoke.XXXXXX)/report.json}"

fail() { echo "host smoke test: FAIL: $*" >&2; exit 1; }

[[ -x "$host" ]] || fail "no host program at $host"
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed"
command -v node >/dev/null || fail "node is not installed"
mkdir -p "$(dirname "$report")" && rm -f "$report" "$report.png" "$report.log"

# The recovery copy goes to a data folder of the test's own.
export XDG_DATA_HOME="$(dirname "$report")/data"

# A 24-bit screen larger than the restored window, so that maximised shows.
NEUMORA_SELF_TEST="$report" timeout 60 \
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$host" >"$report.log" 2>&1
status=$?
if [[ $status -ne 0 ]]; then
  cat "$report.log" >&2
  [[ -f "$report" ]] && cat "$report" >&2
  fail "the host ended with status $status (124: no exit within 60 s)"
fi
[[ -f "$report" ]] || fail "no report written at $report"
[[ -s "$report.png" ]] || fail "no snapshot written at $report.png"

node - "$report" <<'JS' || exit 1
const fs = require('fs');
const report = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

check(report.error === null, `self-test error: ${report.error}`);
check(report.windowTitle === 'Neumora - GABC Editor', `window title "${report.windowTitle}"`);
check(report.windowLabel === 'main', `window label "${report.windowLabel}"`);
check(report.maximized === true, 'window not maximised');
check(report.resizable === true, 'window not resizable');

const page = report.page || {};
check(page.documentTitle === 'Neumora - GABC Editor', `document title "${page.documentTitle}"`);
check(page.locationHref === 'neumora://app/transcriber.html', `page address "${page.locationHref}"`);
check(page.svgTextCount > 100, `only ${page.svgTextCount} svg text elements in the drawing` +
  (page.previewMessage ? ` (preview says: ${page.previewMessage})` : ''));
check(same(page.dropCaps, ['U']), `drop cap ${JSON.stringify(page.dropCaps)}`);
check(same((page.firstLyrics || []).slice(0, 2).map((t) => t.replace(/-$/, '')), ['T', 'que']),
  `first lyrics ${JSON.stringify(page.firstLyrics)}`);
check(page.editorLength > 1000, `text box holds ${page.editorLength} characters`);
check(page.wasmStreaming && page.wasmStreaming.compiled === true &&
  page.wasmStreaming.contentType === 'application/wasm',
  `the engine's module does not compile as it downloads: ${JSON.stringify(page.wasmStreaming)}`);
check(page.hostFrozen === true, 'window.neumoraHost missing or not frozen');
check(page.engineThread === 'worker', `the engine runs on the ${page.engineThread} thread, not in its worker`);
check(page.firstDrawingMatched === true,
  `the page's engine did not draw the first text as the program did: ${page.firstDrawingMatched}`);
check(typeof page.programText === 'string' && page.programText.startsWith('annotation: Hymnus;'),
  `the program did not draw the sample first: ${JSON.stringify(page.programText)}`);
check(page.greeting === "Hello, Neumora! You've been greeted from C++!", `greet replied ${JSON.stringify(page.greeting)}`);
const channel = page.channel || {};
const rejected = (outcome, start) => outcome && typeof outcome.rejected === 'string' && outcome.rejected.startsWith(start);
check(rejected(channel.refusedFileUrl, 'Indirizzo non consentito: file:///etc/passwd'),
  `openUrl("file:…") answered ${JSON.stringify(channel.refusedFileUrl)}`);
check(channel.copyText && channel.copyText.resolved === true, `copyText answered ${JSON.stringify(channel.copyText)}`);
check(rejected(channel.damagedSave, 'Dati del file non validi'), `saveFile with damaged data answered ${JSON.stringify(channel.damagedSave)}`);
check(rejected(channel.secondFirstDrawing, 'Il primo disegno è già stato dato'),
  `a second firstDrawing answered ${JSON.stringify(channel.secondFirstDrawing)}`);
check(rejected(channel.unknownCommand, 'Comando sconosciuto: deleteEverything'),
  `an unknown command answered ${JSON.stringify(channel.unknownCommand)}`);
check(report.snapshot && report.snapshot.width > 0 && report.snapshot.height > 0, 'empty snapshot');

const links = Object.fromEntries((report.links || []).map((link) => [link.name, link]));
const expectLink = (name, intercepted) => {
  const link = links[name];
  if (!link || !link.done || !link.result) return check(false, `link case ${name} did not run`);
  check(link.result.defaultPrevented === intercepted,
    `${name}: ${intercepted ? 'not taken' : 'taken'} by the link opener`);
  check(same(link.openUrl, intercepted ? [link.href] : []), `${name}: openUrl got ${JSON.stringify(link.openUrl)}`);
  check(link.result.locationHref === 'neumora://app/transcriber.html', `${name}: page moved to ${link.result.locationHref}`);
};
expectLink('newWindowHttps', true);
expectLink('newWindowFile', false);
expectLink('middleClickHttps', false);
expectLink('altClickHttps', false);

// "PNG (Ritagliato)" in the window: the page's export code, WebKit's SVG
// rasteriser and canvas, and the channel's saveFile.
const png = (report.exports || [])[0];
check(png && png.name === 'canto-ritagliato.png', `the PNG export saved ${JSON.stringify(report.exports)}`);
check(png && png.width > 500 && png.height > 200, `the exported PNG is ${png && png.width}x${png && png.height}`);
check(same(report.alerts, ['Prova di avviso', 'Prova di domanda?']), `the page alerted ${JSON.stringify(report.alerts)}`);
// The page's alert and question, answered by the desktop's own dialogs.
check(same(report.dialogs, [
  { title: 'Neumora', message: 'Prova di avviso', modal: true, buttons: ['OK'] },
  { title: 'Neumora', message: 'Prova di domanda?', modal: true, buttons: ['Annulla', 'OK'] },
]), `native dialogs ${JSON.stringify(report.dialogs)}`);
check(report.confirmAnswer === false, `"Annulla" answered the question with ${JSON.stringify(report.confirmAnswer)}`);
check(report.locationAfterNavigation === 'neumora://app/transcriber.html',
  `sent elsewhere, the page went to ${report.locationAfterNavigation}`);

console.log(`host smoke test: start-up to first drawing ${report.startupToFirstDrawingMs} ms; ` +
  `window ${report.windowWidth}x${report.windowHeight}; ${page.svgTextCount} svg texts; ` +
  `PNG export ${png && png.width}x${png && png.height}; snapshot ${report.snapshot.path}`);
if (failures.length) {
  console.error('host smoke test: FAIL:\n  ' + failures.join('\n  '));
  process.exit(1);
}
console.log('host smoke test: OK');
JS

# ---- The file given on the command line: opened, edited, saved in place.
folder="$(dirname "$report")"
chant="$folder/Kyrie è.gabc"
printf '\xef\xbb\xbfname: Kyrie;\r\n%%%%\r\n(c4) Ký(f)ri(g)e(h) (::)' >"$chant"
file_report="$folder/file-report.json"
rm -f "$file_report"
NEUMORA_SELF_TEST="$file_report" timeout 60 \
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$host" "$chant" >"$file_report.log" 2>&1
status=$?
if [[ $status -ne 0 ]]; then
  cat "$file_report.log" >&2
  [[ -f "$file_report" ]] && cat "$file_report" >&2
  fail "with a file argument the host ended with status $status"
fi
node - "$file_report" "$chant" "$XDG_DATA_HOME/neumora/recovery.json" <<'JS' || exit 1
const fs = require('fs');
const [reportPath, chantPath, recoveryPath] = process.argv.slice(2);
const report = JSON.parse(fs.readFileSync(reportPath, 'utf8'));
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
check(report.error === null, `self-test error: ${report.error}`);
const step = report.fileStep || {};
const opened = step.opened || {};
check(opened.text === 'name: Kyrie;\n%%\n(c4) Ký(f)ri(g)e(h) (::)', `opened text ${JSON.stringify(opened.text)}`);
// The first drawing is already the file's, drawn by the program.
check(report.page && report.page.programText === opened.text,
  `the program's first drawing was of ${JSON.stringify(report.page && report.page.programText)}`);
check(opened.title === 'Kyrie è.gabc - Neumora', `title after opening "${opened.title}"`);
check(step.edited && step.edited.unsaved === true && step.edited.title.startsWith('• '),
  `after an edit ${JSON.stringify(step.edited)}`);
check(step.saved && step.saved.unsaved === false, `after saving ${JSON.stringify(step.saved)}`);
check(report.windowTitle === 'Kyrie è.gabc - Neumora', `window title "${report.windowTitle}"`);
// Saved in place, byte for byte: the byte order mark and CRLF kept.
const expected = Buffer.from('\ufeffname: Kyrie;\r\n%%\r\n(c4) Ký(f)ri(g)e(h) (::)\r\nsæcula(g) (::)', 'utf8');
const written = fs.readFileSync(chantPath);
check(written.equals(expected), `saved file ${JSON.stringify(written.toString('utf8'))}`);
const leftovers = fs.readdirSync(require('path').dirname(chantPath)).filter((name) => name.startsWith('Kyrie è.gabc.'));
check(leftovers.length === 0, `temporary files left: ${leftovers}`);
let recovery = null;
try { recovery = JSON.parse(fs.readFileSync(recoveryPath, 'utf8')); } catch (error) { check(false, `no recovery copy: ${error.message}`); }
check(recovery && recovery.text.endsWith('sæcula(g) (::)') && recovery.name === 'Kyrie è.gabc',
  `recovery copy ${JSON.stringify(recovery)}`);
if (failures.length) {
  console.error('host smoke test (file argument): FAIL:\n  ' + failures.join('\n  '));
  process.exit(1);
}
console.log('host smoke test (file argument): OK');
JS
