#pragma once

// The neumes of two or three notes: pes, pes quassus, clivis, climacus,
// scandicus, torculus and porrectus.

#include "model/Neume.h"

namespace neumora {

class Podatus : public Neume {
public:
    const char* className() const override { return "Podatus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class PesQuassus : public Neume {
public:
    const char* className() const override { return "PesQuassus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class Clivis : public Neume {
public:
    const char* className() const override { return "Clivis"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class Climacus : public Neume {
public:
    const char* className() const override { return "Climacus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class Scandicus : public Neume {
public:
    const char* className() const override { return "Scandicus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;

private:
    // A podatus followed by a virga, rather than a punctum and a podatus.
    bool hasVirgaForm() const { return note(2)->shape == NoteShape::Virga; }
};

class Torculus : public Neume {
public:
    const char* className() const override { return "Torculus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    // Also the first note of the torculus resupinus and its flexus.
    static GlyphCode firstNoteGlyph(const Note& note);

private:
    static GlyphCode lastNoteGlyph(const Note& note);
};

class Porrectus : public Neume {
public:
    const char* className() const override { return "Porrectus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    // The note after a swash: it stands on the swash's right end.
    static GlyphCode lastNoteGlyph(const Note& note);
};

} // namespace neumora
