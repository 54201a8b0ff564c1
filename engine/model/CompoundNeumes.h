#pragma once

// The neumes made of a basic neume and more notes: pes subpunctis, porrectus
// flexus, scandicus flexus, torculus resupinus (flexus).

#include "model/Neume.h"

#include <utility>

namespace neumora {

class PesSubpunctis : public Neume {
public:
    const char* className() const override { return "PesSubpunctis"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class PorrectusFlexus : public Neume {
public:
    const char* className() const override { return "PorrectusFlexus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    // The glyphs of the two notes that fall after a swash, decided by the
    // last one.
    static std::pair<GlyphCode, GlyphCode> flexusGlyphs(const Note& last);
};

class ScandicusFlexus : public Neume {
public:
    const char* className() const override { return "ScandicusFlexus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;

private:
    // A podatus followed by a clivis, rather than a punctum, a podatus and a
    // last punctum.
    bool hasVirgaForm() const { return note(2)->shape == NoteShape::Virga; }
    static GlyphCode lastNoteGlyph(const Note& note);
};

class TorculusResupinus : public Neume {
public:
    const char* className() const override { return "TorculusResupinus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class TorculusResupinusFlexus : public Neume {
public:
    const char* className() const override { return "TorculusResupinusFlexus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
