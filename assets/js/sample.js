// The hymn the text box holds when the editor opens: a header with two
// annotations and an initial style, five stanzas on one melody (stanzas 2 to
// 5 start with their number and a double bar), and the closing Amen.
// Lines 5 to 9 keep their trailing space; there is no newline after the last.
export const SAMPLE_GABC = [
    "annotation: Hymnus;",
    "annotation: II;",
    "initial-style: 1;",
    "%%",
    "(f3) UT(e) que(f)ant(h) la(fg)xis(f) (,) re(f)so(f)ná(e)re(f) fi(g)bris(g) (;) Mi(g!hwi)ra(g) ge(f)stó(ge)rum(f) (,) fá(h)mu(i)li(j) tu(i)ó(hf)rum,(f) (:) Sol(iji)ve(hg) pol(h)lú(i)ti(f) (,) lá(j)bi(i)i(j) re(hi)á(j)tum,(j) (,) San(ih)cte(gf) Jo(e)án(g)nes.(f) ",
    "2.(::) Nún(e)ti(f)us(h) cel(fg)so(f) (,) vé(f)ni(f)ens(e) O(f)lým(g)po,(g) (;) Te(g!hwi) pa(g)tri(f) ma(ge)gnum(f) (,) fo(h)re(i) na(j)sci(i)tú(hf)rum,(f) (:) No(iji)men,(hg) et(h) vi(i)tae(f) (,) sé(j)ri(i)em(j) ge(hi)rén(j)dae(j) (,) Or(ih)di(gf)ne(e) pro(g)mit.(f) ",
    "3.(::) Il(e)le(f) pro(h)mís(fg)si(f) (,) dú(f)bi(f)us(e) su(f)pér(g)ni,(g) (;) Pér(g!hwi)di(g)dit(f) prom(ge)ptae(f) (,) mó(h)du(i)los(j) lo(i)qué(hf)lae:(f) (:) Sed(iji) re(hg)for(h)má(i)sti(f) (,) gé(j)ni(i)tus(j) pe(hi)rém(j)ptae(j) (,) Or(ih)ga(gf)na(e) vo(g)cis.(f) ",
    "4.(::) Ven(e)tris(f) ob(h)strú(fg)so(f) (,) ré(f)cu(f)bans(e) cu(f)bí(g)li(g) (;) Sén(g!hwi)se(g)ras(f) Re(ge)gem(f) (,) thá(h)la(i)mo(j) ma(i)nén(hf)tem:(f) (:) Hinc(iji) pa(hg)rens(h) na(i)ti(f) (,) mé(j)ri(i)tis(j) u(hi)tér(j)que(j) (,) Ab(ih)di(gf)ta(e) pan(g)dit.(f) ",
    "5.(::) Sit(e) de(f)cus(h) Pa(fg)tri,(f) (,) ge(f)ni(f)taé(e)que(f) Pro(g)li,(g) (;) Et(g!hwi) ti(g)bi(f) com(ge)par(f) (,) u(h)tri(i)ús(j)que(i) vir(hf)tus,(f) (:) Spí(iji)ri(hg)tus(h) sem(i)per,(f) (,) De(j)us(i) u(j)nus,(hi) om(j)ni(j) (,) Tém(ih)po(gf)ris(e) ae(g)vo.(f) (::) ",
    "A(fgf)men.(ef) (::)",
].join('\n');

let startText = null;

// Puts the text the editor opens on into the text box, once per page,
// whichever start-up script gets there first: the text given (a file opened
// at start, already in the box) or the hymn. Returns the text placed (the
// box's text before any typing), or null for a page without a text box.
export function placeStartText(text = SAMPLE_GABC) {
    const editor = document.getElementById('editor');
    if (!editor) return null;
    if (startText === null) {
        startText = text;
        if (editor.value !== text) editor.value = text;
    }
    return startText;
}
