#!/usr/bin/env bash
# Renders the editor page's two images into assets/ with headless Chromium:
#   Neumora.png  1369 x 257, the wordmark "Neumora" in white for the dark red header bar
#   icona.png      48 x 48,  the initial "N" in deep red, the page icon
# Both are blackletter (Gamaliel, Debian package fonts-gamaliel) on a transparent
# background. The lettering is drawn on a canvas, measured by its ink (not by the
# font's line box, which leaves blackletter off-centre) and set as large as fits
# inside the margins, centred. Needs: chromium, fonts-gamaliel. Installs nothing.
#   scripts/make-images.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
assets="$root/assets"
font="${NEUMORA_IMAGE_FONT:-/usr/share/fonts/truetype/gamaliel/Gamaliel.ttf}"
chromium="${CHROMIUM:-chromium}"

if [ ! -r "$font" ]; then
    echo "make-images: font $font is missing (apt-get install fonts-gamaliel)" >&2
    exit 1
fi
if ! command -v "$chromium" >/dev/null; then
    echo "make-images: $chromium is missing (apt-get install chromium)" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# render OUT WIDTH HEIGHT TEXT COLOUR MARGIN_X MARGIN_Y CRISP(0|1)
render() {
    local out="$1" w="$2" h="$3" text="$4" colour="$5" mx="$6" my="$7" crisp="$8"
    local name="${out##*/}"
    local page="$work/${name%.png}.html"
    cat >"$page" <<EOF
<!doctype html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; padding: 0; background: transparent; overflow: hidden; }
canvas { display: block; }
</style></head><body>
<canvas id="out" width="$w" height="$h"></canvas>
<script>
const W = $w, H = $h, TEXT = "$text", COLOUR = "$colour", MX = $mx, MY = $my, CRISP = $crisp;

// Ink box of TEXT set at size px, relative to the pen position (left end of the baseline).
function inkBox(px) {
    const c = document.createElement("canvas");
    const g = c.getContext("2d");
    g.font = px + "px Mark";
    c.width = Math.ceil(g.measureText(TEXT).width + 2 * px);
    c.height = Math.ceil(3 * px);
    g.font = px + "px Mark";
    g.fillStyle = "#000";
    g.fillText(TEXT, px, 2 * px);
    const a = g.getImageData(0, 0, c.width, c.height).data;
    let l = c.width, t = c.height, r = -1, b = -1;
    for (let y = 0; y < c.height; y++)
        for (let x = 0; x < c.width; x++)
            if (a[(y * c.width + x) * 4 + 3]) {
                if (x < l) l = x;
                if (x > r) r = x;
                if (y < t) t = y;
                if (y > b) b = y;
            }
    return { l: l - px, t: t - 2 * px, w: r - l + 1, h: b - t + 1 };
}

// Sum over the pixels of how far each is from fully opaque or fully clear: the
// blur that anti-aliasing leaves on edges that fall between pixels.
function blur(a) {
    let sum = 0;
    for (let i = 3; i < a.length; i += 4) sum += Math.min(a[i], 255 - a[i]);
    return sum;
}

// Ink box of the W x H pixels a (RGBA), in pixels, edges included.
function drawnBox(a) {
    let l = W, t = H, r = -1, b = -1;
    for (let y = 0; y < H; y++)
        for (let x = 0; x < W; x++)
            if (a[(y * W + x) * 4 + 3]) {
                if (x < l) l = x;
                if (x > r) r = x;
                if (y < t) t = y;
                if (y > b) b = y;
            }
    return { l, t, r, b };
}

function draw() {
    const fits = (k) => k.w <= W - 2 * MX && k.h <= H - 2 * MY;
    const probe = inkBox(200);
    let px = 200 * Math.min((W - 2 * MX) / probe.w, (H - 2 * MY) / probe.h);
    let box = inkBox(px);
    // Glyphs do not scale exactly linearly once rasterised: step down until the ink fits.
    while (!fits(box)) box = inkBox(px *= 0.998);
    const g = document.getElementById("out").getContext("2d");
    g.fillStyle = COLOUR;
    // Whole-pixel pen positions keep the rasterisation identical to the measured one.
    let best = { px, x: Math.round((W - box.w) / 2 - box.l), y: Math.round((H - box.h) / 2 - box.t) };
    if (CRISP) {
        // At icon size a stem edge that falls between pixels turns into a soft
        // column: try slightly smaller sizes and sub-pixel pen positions and keep
        // the sharpest one that still fits inside the margins and stays centred.
        let bestBlur = Infinity;
        for (let s = px; s >= px * 0.93; s -= px / 200) {
            const k = inkBox(s);
            const cx = (W - k.w) / 2 - k.l, cy = (H - k.h) / 2 - k.t;
            for (let dx = -0.5; dx < 0.5; dx += 0.125)
                for (let dy = -0.5; dy < 0.5; dy += 0.125) {
                    g.clearRect(0, 0, W, H);
                    g.font = s + "px Mark";
                    g.fillText(TEXT, cx + dx, cy + dy);
                    const a = g.getImageData(0, 0, W, H).data;
                    const d = drawnBox(a);
                    if (d.l < MX || d.t < MY || d.r > W - 1 - MX || d.b > H - 1 - MY) continue;
                    if (Math.abs(d.l - (W - 1 - d.r)) > 1 || Math.abs(d.t - (H - 1 - d.b)) > 1) continue;
                    const v = blur(a);
                    if (v < bestBlur) {
                        bestBlur = v;
                        best = { px: s, x: cx + dx, y: cy + dy };
                    }
                }
        }
        g.clearRect(0, 0, W, H);
    }
    g.font = best.px + "px Mark";
    g.fillText(TEXT, best.x, best.y);
}

new FontFace("Mark", "url('file://$font')").load().then((face) => {
    document.fonts.add(face);
    draw();
});
</script>
</body></html>
EOF
    "$chromium" --headless --no-sandbox --disable-gpu --hide-scrollbars \
        --force-device-scale-factor=1 --default-background-color=00000000 \
        --virtual-time-budget=5000 --window-size="$w,$h" \
        --screenshot="$out" "file://$page" >"$work/chromium.log" 2>&1 || {
        cat "$work/chromium.log" >&2
        exit 1
    }
    check "$out" "$w" "$h"
}

# check PNG WIDTH HEIGHT: the file is a PNG of that size with an alpha channel (RGBA).
check() {
    local head
    head="$(od -An -tx1 -j16 -N10 "$1" | tr -d ' \n')"
    local want
    want="$(printf '%08x%08x0806' "$2" "$3")"
    if [ "$head" != "$want" ]; then
        echo "make-images: $1 is not a $2 x $3 RGBA PNG (header $head)" >&2
        exit 1
    fi
    echo "wrote $1 ($2 x $3, RGBA)"
}

mkdir -p "$assets"
render "$assets/Neumora.png" 1369 257 "Neumora" "#ffffff" 40 18 0
render "$assets/icona.png" 48 48 "N" "#ba181b" 2 2 1
