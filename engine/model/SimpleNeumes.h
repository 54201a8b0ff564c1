#pragma once

// The neumes of one note at a time: the punctum, the virga, the oriscus, the
// strophae and repeated virgae, and the descending diamonds.

#include "model/Neume.h"

namespace neumora {

class Punctum : public Neume {
public:
    const char* className() const override { return "Punctum"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    static GlyphCode glyphFor(const Note& note);
};

class Virga : public Neume {
public:
    const char* className() const override { return "Virga"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class Oriscus : public Neume {
public:
    const char* className() const override { return "Oriscus"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    // A lone oriscus without a written direction leans toward the next neume,
    // so it is laid out again when that neume may have changed.
    void resetDependencies() override;

private:
    GlyphCode glyphFor(const ChantContext& ctxt) const;
};

class Apostropha : public Neume {
public:
    const char* className() const override { return "Apostropha"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
    static GlyphCode getNoteGlyphCode(const Note& note);
};

class Distropha : public Neume {
public:
    const char* className() const override { return "Distropha"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class Tristropha : public Neume {
public:
    const char* className() const override { return "Tristropha"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class Bivirga : public Neume {
public:
    const char* className() const override { return "Bivirga"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class Trivirga : public Neume {
public:
    const char* className() const override { return "Trivirga"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

class PunctaInclinata : public Neume {
public:
    const char* className() const override { return "PunctaInclinata"; }
    void performLayout(ChantContext& ctxt) override;
    void positionMarkings() override;
};

} // namespace neumora
