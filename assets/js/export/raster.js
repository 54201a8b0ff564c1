// From an export's drawing to PNG bytes: the drawing is loaded as an SVG
// image and painted onto a bitmap at print resolution.

// Loads `wrapper` (a standalone drawing) as an image and calls then(image),
// or then(null) after telling the user when it cannot be loaded.
export function svgToImage(wrapper, then) {
    const text = new XMLSerializer().serializeToString(wrapper);
    const address = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml;charset=utf-8' }));
    const image = new Image();
    const finish = (loaded) => {
        URL.revokeObjectURL(address);
        if (!loaded) alert("Errore nel caricamento dell'immagine SVG.");
        then(loaded ? image : null);
    };
    image.onload = () => finish(true);
    image.onerror = () => finish(false);
    image.src = address;
}

// The image loaded by svgToImage, as a promise (null when it failed).
export function loadSvgImage(wrapper) {
    return new Promise((resolve) => svgToImage(wrapper, resolve));
}

// A bitmap of `scale` times the given size with the image painted on it at
// that size, or null after telling the user when no bitmap can be made.
export function imageToCanvas(image, width, height, scale) {
    const canvas = document.createElement('canvas');
    canvas.width = Math.floor(width * scale);
    canvas.height = Math.floor(height * scale);
    const context = canvas.getContext('2d');
    if (!context) {
        alert('Impossibile creare canvas 2D.');
        return null;
    }
    context.scale(scale, scale);
    context.drawImage(image, 0, 0, width, height);
    return canvas;
}

// The bitmap's PNG bytes, or null when the browser encodes nothing (an empty
// or oversized bitmap).
export function canvasToPng(canvas) {
    return new Promise((resolve) => {
        canvas.toBlob((blob) => {
            if (!blob || blob.size === 0) {
                resolve(null);
                return;
            }
            blob.arrayBuffer().then((buffer) => resolve(new Uint8Array(buffer)), () => resolve(null));
        }, 'image/png');
    });
}
