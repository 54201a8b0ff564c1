// Texts of the page benchmarks: the sample hymn, and the longest chant of
// the corpus with its body repeated up to a given size (a tract-sized text,
// a long office, a megabyte pasted at once).
import { readFile, readdir, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const corpus = process.env.NEUMORA_CORPUS ?? path.join(root, '..', 'shared', 'corpus');

export function sampleHymn() {
  return readFile(path.join(root, 'tests', 'fixtures', 'sample-hymn.gabc'), 'utf8');
}

async function longestCorpusChant() {
  let longest = null;
  let size = -1;
  for (const name of await readdir(corpus)) {
    if (!name.endsWith('.gabc')) continue;
    const { size: bytes } = await stat(path.join(corpus, name));
    if (bytes > size) [longest, size] = [name, bytes];
  }
  if (!longest) throw new Error(`no chant in ${corpus}`);
  return readFile(path.join(corpus, longest), 'utf8');
}

// The longest corpus chant, its body repeated until the text holds about
// `bytes` characters.
export async function chantOfSize(bytes) {
  const chant = await longestCorpusChant();
  const cut = chant.indexOf('\n%%\n');
  const header = chant.slice(0, cut + 4);
  const body = chant.slice(cut + 4).trim();
  const parts = [];
  let length = header.length;
  while (length < bytes) {
    parts.push(body);
    length += body.length + 1;
  }
  return header + parts.join('\n');
}
