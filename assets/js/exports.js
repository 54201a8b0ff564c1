// Exports (PNG, SVG, PDF) and the GABC copy and download links. The controls
// are on the page already; their handlers are attached here once they exist.
// Until then this attaches nothing: the page suppresses the links' own
// navigation itself, and the buttons do nothing.
export function wireExports() {}
