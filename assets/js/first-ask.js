// The first of the page's modules to run, before the editor's own: in the
// desktop window it asks the program for the first drawing at once, so that
// the answer is on its way while the editor's modules run (first-drawing.js).
import { askEarly } from './first-drawing.js';

askEarly();
