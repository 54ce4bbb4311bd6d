/*
 * Rasterises glyphs with SDL_ttf and packs them into texture pages, left to right along shelves.
 * glyph() picks a face and looks in glyphs_; on a miss it renders the glyph, place() finds a spot
 * and stage() queues the pixels, which upload() sends at once or at endBatch(). Layout reads a
 * separate metrics font and gets fractions of the font size. Glyphs are dropped through
 * clearPages(), which also moves the generation, because pointers handed out earlier are then
 * dead.
 */
#include "desktop/glyph_atlas.h"

#include "base/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tessera {
namespace {

constexpr std::size_t kMaxPages = 32;
constexpr int kMetricSize = 100;   // metrics are read at this size and scaled
const char* const kFallbacks[] = {"DejaVuSans", "FontAwesome"};

std::string fileNameOf(std::string_view font) {
    if (font == "FontAwesome") return "fontawesome-webfont.ttf";
    return std::string(font) + ".ttf";
}

// A new page starts transparent everywhere (a texture's first contents are undefined), so
// filtering next to any glyph reads zero: cleared a band at a time, not from a whole page.
void clearTexture(SDL_Texture* t) {
    constexpr int kBand = 32;
    const std::vector<Uint32> zeros(static_cast<std::size_t>(GlyphAtlas::kPageSize) * kBand, 0);
    for (int y = 0; y < GlyphAtlas::kPageSize; y += kBand) {
        const SDL_Rect band{0, y, GlyphAtlas::kPageSize, kBand};
        SDL_UpdateTexture(t, &band, zeros.data(), GlyphAtlas::kPageSize * 4);
    }
}

} // namespace

// One file is opened twice, so that resizing render for a glyph does not disturb the metrics.
struct GlyphAtlas::Face {
    std::string name;
    TTF_Font* render = nullptr;   // resized to each step
    TTF_Font* metrics = nullptr;  // kept at kMetricSize, unhinted
    int renderSize = 0;
    int index = 0;
    ~Face() {
        if (render) TTF_CloseFont(render);
        if (metrics) TTF_CloseFont(metrics);
    }
};

// Rounds up, so that up to the cap a glyph is never enlarged from its bitmap: whole pixels to 24,
// steps of 4 to 64, then steps of 16. For example 23.2 gives 24, 30 gives 32, 70 gives 80, and 200
// is held at 192.
int glyphSizeStep(float px) {
    if (px <= 24) return std::max(4, static_cast<int>(std::ceil(px)));
    if (px <= 64) return static_cast<int>(std::ceil(px / 4)) * 4;
    return std::min(192, static_cast<int>(std::ceil(px / 16)) * 16);
}

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, std::vector<std::string> fontDirs)
    : renderer_(renderer), dirs_(std::move(fontDirs)) {
    ttfReady_ = TTF_Init() == 0; // counted: every atlas starts and stops it once
    if (!ttfReady_) logLine(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
}

GlyphAtlas::~GlyphAtlas() {
    clearPages();
    // The fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit().
    faces_.clear();
    if (ttfReady_) TTF_Quit();
}

GlyphAtlas::Face* GlyphAtlas::face(std::string_view name) const {
    // A name without a font file is kept too, so the search and its log line happen once per name.
    // Faces are held by pointer, so a Face* stays good while faces_ grows.
    for (auto& f : faces_)
        if (f->name == name) return f->render ? f.get() : nullptr;
    auto f = std::make_unique<Face>();
    f->name = std::string(name);
    f->index = static_cast<int>(faces_.size());
    for (const std::string& dir : dirs_) {
        if (!ttfReady_) break;
        std::string path = dir + "/" + fileNameOf(name);
        f->render = TTF_OpenFont(path.c_str(), 32);
        if (!f->render) continue;
        f->renderSize = 32;
        f->metrics = TTF_OpenFont(path.c_str(), kMetricSize);
        if (f->metrics) TTF_SetFontHinting(f->metrics, TTF_HINTING_NONE);
        break;
    }
    if (!f->render) logLine("text: no font file for " + f->name);
    faces_.push_back(std::move(f));
    return faces_.back()->render ? faces_.back().get() : nullptr;
}

GlyphAtlas::Face* GlyphAtlas::faceWith(std::string_view name, char32_t cp) const {
    Face* f = face(name);
    if (f && TTF_GlyphIsProvided32(f->render, cp)) return f;
    for (const char* other : kFallbacks) {
        Face* g = face(other);
        if (g && TTF_GlyphIsProvided32(g->render, cp)) return g;
    }
    // No font has the glyph: the requested face is returned all the same, or null if it has no
    // file.
    return f;
}

bool GlyphAtlas::hasFonts() const { return face("DejaVuSans") != nullptr; }

float GlyphAtlas::advance(std::string_view font, char32_t cp) const {
    Face* f = faceWith(font, cp);
    if (!f || !f->metrics) return approximateFontMetrics().advance(font, cp);
    // The key uses the face that supplies the glyph, so fonts that fall back to the same face
    // share an entry. An advance of 60 at the metric size is stored as 0.6.
    std::uint64_t key = (static_cast<std::uint64_t>(f->index) << 32) | cp;
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    int minx, maxx, miny, maxy, adv = 0;
    float a = TTF_GlyphMetrics32(f->metrics, cp, &minx, &maxx, &miny, &maxy, &adv) == 0
                  ? static_cast<float>(adv) / kMetricSize
                  : approximateFontMetrics().advance(font, cp);
    advances_.emplace(key, a);
    return a;
}

float GlyphAtlas::ascent(std::string_view font) const {
    Face* f = face(font);
    return f && f->metrics ? static_cast<float>(TTF_FontAscent(f->metrics)) / kMetricSize
                           : approximateFontMetrics().ascent(font);
}

float GlyphAtlas::lineHeight(std::string_view font) const {
    Face* f = face(font);
    return f && f->metrics ? static_cast<float>(TTF_FontLineSkip(f->metrics)) / kMetricSize
                           : approximateFontMetrics().lineHeight(font);
}

void GlyphAtlas::clearPages() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
    glyphs_.clear();
    ++generation_;
}

void GlyphAtlas::beginFrame() {
    // Pages are dropped here and not while glyphs are being placed, so pointers from glyph() last
    // through the frame. A single frame may therefore go past the budget.
    if (pages_.size() > kMaxPages) clearPages();
}

void GlyphAtlas::stage(Page& page, const SDL_Rect& at, const SDL_Surface& argb) {
    // The glyph and its one-texel gaps right and below, so filtering at its edges reads zero.
    const int w = std::min(at.w + 1, kPageSize - at.x), h = std::min(at.h + 1, kPageSize - at.y);
    // Glyphs on the same shelf have the same y and join the last strip. A strip starts at its
    // first new glyph, so the upload leaves alone what is already on the page to its left.
    if (page.pending.empty() || page.pending.back().rect.y != at.y) page.pending.push_back({{at.x, at.y, 0, 0}, {}});
    Strip& strip = page.pending.back();
    // A row runs to the page's right edge whatever the strip's width so far, so later glyphs fit
    // without moving pixels and a taller one just adds rows. With a first glyph 10 wide at x 20, a
    // row is 492 pixels and rect.w is 11; the next, 8 wide at x 31, makes rect.w 20.
    const int pitch = kPageSize - strip.rect.x;
    if (h > strip.rect.h) {
        strip.rect.h = h;
        strip.pixels.resize(static_cast<std::size_t>(pitch) * h, 0);
    }
    strip.rect.w = at.x + w - strip.rect.x;
    for (int y = 0; y < at.h; ++y)
        std::memcpy(&strip.pixels[static_cast<std::size_t>(y) * pitch + (at.x - strip.rect.x)],
                    static_cast<const std::uint8_t*>(argb.pixels) + static_cast<std::ptrdiff_t>(y) * argb.pitch,
                    static_cast<std::size_t>(at.w) * 4);
}

void GlyphAtlas::upload(Page& page) {
    for (const Strip& strip : page.pending) {
        SDL_UpdateTexture(page.texture, &strip.rect, strip.pixels.data(), (kPageSize - strip.rect.x) * 4);
        ++uploads_;
    }
    // Dropping the strips frees their pixels; later glyphs on the same shelf begin a new strip.
    page.pending = {};
}

void GlyphAtlas::endBatch() {
    batching_ = false;
    for (Page& page : pages_) upload(page);
}

// Tries just the newest page. A glyph too wide for the rest of the shelf starts a shelf below it;
// one too tall for what is left opens a new page, and the call repeats there. The first check ends
// that recursion, since an empty page has room for whatever passes it.
bool GlyphAtlas::place(int w, int h, SDL_Rect& at) {
    if (w > kPageSize || h > kPageSize) return false;
    if (!pages_.empty()) {
        Page& p = pages_.back();
        if (p.x + w > kPageSize) p.x = 0, p.y += p.shelf, p.shelf = 0;
        if (p.y + h <= kPageSize) {
            at = {p.x, p.y, w, h};
            p.x += w + 1;
            p.shelf = std::max(p.shelf, h + 1);
            return true;
        }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    clearTexture(t);
    pages_.push_back({t});
    return place(w, h, at);
}

const GlyphAtlas::Placed* GlyphAtlas::glyph(std::string_view font, float pixelSize, char32_t cp) {
    Face* f = faceWith(font, cp);
    if (!f) return nullptr;
    const int step = glyphSizeStep(pixelSize);
    // The face index sits in the top 8 bits, the step in the next 24 and the code point in the low
    // 32, so one letter at steps 24 and 28 has two entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(f->index) << 56) | (static_cast<std::uint64_t>(step) << 32) | cp;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second.page ? &it->second : nullptr;

    Placed placed;
    placed.step = step;
    if (f->renderSize != step && TTF_SetFontSize(f->render, step) == 0) f->renderSize = step;
    // Rendered white, so that one bitmap can be tinted to any colour.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f->render, cp, SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb && place(argb->w, argb->h, placed.source)) {
        Page& page = pages_.back();
        placed.page = page.texture;
        stage(page, placed.source, *argb);
        if (!batching_) upload(page);
        int minx = 0, maxx, miny, maxy, adv;
        TTF_GlyphMetrics32(f->render, cp, &minx, &maxx, &miny, &maxy, &adv);
        // A glyph that reaches left of the pen has a negative minx, and its bitmap starts there;
        // otherwise it starts at the pen. The bitmap's top lies at the font's ascent, so the
        // glyphs of one face and step share offsetY.
        placed.offsetX = static_cast<float>(std::min(minx, 0));
        placed.offsetY = -static_cast<float>(TTF_FontAscent(f->render));
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(surface);
    // A failure is stored as well, with a null page, so it is not tried again until the pages are
    // cleared. Growing the map does not move its elements, so pointers returned earlier stay
    // valid.
    auto [at, added] = glyphs_.emplace(key, placed);
    return at->second.page ? &at->second : nullptr;
}

} // namespace tessera
