// Opening a picture: loading its two images, fitting the view, the resume question and the
// colour analysis that numbers the cells, writes the labels and builds the palette.
#include "colouring/game_manager.h"

#include "engine/engine.h"
#include "base/log.h"
#include "presentation/music_manager.h"
#include "presentation/video_tutorial.h"
#include "state/composed_picture.h"
#include "state/global_values.h"
#include "state/store_keys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace tessera {

namespace {

// A picture as wide as this and as tall as kFitHeight fits the scene's view as it is.
constexpr int kFitWidth = 15;
constexpr int kFitHeight = 20;
// One label per block of this many cells keeps the number of text objects small.
constexpr int kCellsPerLabel = 2500;
// Lifts a label's first line onto its row of cells.
constexpr float kLabelBaseline = 0.285f;
constexpr const char* kBlankField = "      ";

TextureRef makeLayer(int w, int h) {
    TextureRef layer = makeTexture(w, h);
    layer->filterMode = FilterMode::Point;
    return layer;
}

void showLayer(GameObject* layer, const TextureRef& texture) {
    if (!layer) return;
    if (!layer->spriteRenderer) layer->spriteRenderer.emplace();
    layer->spriteRenderer->sprite = makeSprite(texture);
}

// Fields of one cell width: a space is half as wide as a digit in the label font.
std::string numberField(int n) {
    const std::string digits = std::to_string(n);
    if (n < 10) return "  " + digits + "  ";
    if (n < 100) return " " + digits + " ";
    return digits;
}

// Tenth rounding of 8-bit texels, looked up: a texel's rounded colour packed as one
// 32-bit key of its four tenths, so a colour is compared and found as one integer.
class TenthKeys {
public:
    TenthKeys() {
        for (int b = 0; b < 256; ++b) {
            const float c = b * (1.0f / 255.0f); // as Texture::getPixel reads it
            tenth_[b] = static_cast<std::uint32_t>(std::lround(roundColorToTenth({c, c, c, c}).r * 10));
            blank_[b] = c < 0.5f;
        }
    }
    // `p`: one texel of a texture with `channels` channels (no alpha reads as opaque).
    std::uint32_t key(const std::uint8_t* p, int channels) const {
        const std::uint32_t a = channels == 4 ? tenth_[p[3]] : 10;
        return tenth_[p[0]] | tenth_[p[1]] << 8 | tenth_[p[2]] << 16 | a << 24;
    }
    bool blank(const std::uint8_t* p, int channels) const { return channels == 4 && blank_[p[3]]; }
    static Colour colour(std::uint32_t key) {
        auto tenth = [key](int shift) { return static_cast<float>((key >> shift) & 0xFF) / 10.0f; };
        return {tenth(0), tenth(8), tenth(16), tenth(24)};
    }

private:
    std::array<std::uint32_t, 256> tenth_{};
    std::array<bool, 256> blank_{};
};

const TenthKeys& tenthKeys() {
    static const TenthKeys keys;
    return keys;
}

void setTexel(std::uint8_t* p, int channels, std::uint8_t value) { std::memset(p, value, channels); }

// The gallery keeps camera pictures by list position; their files carry a file number.
int cameraFileNumber(int position) {
    const auto& track = GlobalValues::cameraListTrack;
    return position >= 0 && position < static_cast<int>(track.size()) ? track[position] : -1;
}

} // namespace

void GameManager::initilization() {
    Preferences& prefs = engine().prefs();
    if (keys::IsUserLearning.read(prefs) == 0) {
        keys::IsUserLearning.write(prefs, 1);
        openTutorial();
    }
    if (paintbucketText) paintbucketText->text = std::to_string(keys::numberofBucketPaint.read(prefs));
    if (hintText) hintText->text = std::to_string(keys::numberofHint.read(prefs));

    loadPictures();
    const int w = originalTexture2D->width();
    const int h = originalTexture2D->height();
    textureSize = {static_cast<float>(w), static_cast<float>(h)};
    fitView(w, h);
    initialZoom = engine().view().orthographicSize;
    offset = {w * 0.5f, h * 0.5f};

    highlightedTexture2D = makeLayer(w, h);
    showLayer(spriteController->child(1), highlightedTexture2D);
    colorTexture2D = makeLayer(w, h);
    loadColorTexture2D();
    if (cameraHandler) cameraHandler->enabled = true;
}

void GameManager::loadPictures() {
    Resources& resources = engine().resources();
    if (GlobalValues::isCameraSelected) {
        const std::string data = engine().files().persistentDataPath();
        const std::string id = std::to_string(cameraFileNumber(GlobalValues::selectedCameraModelIndex));
        greyTexture2D = makeLayer(1, 1);
        originalTexture2D = makeLayer(1, 1);
        const auto grey = Files::readAllBytes(data + "/Camera/Greyscale/" + id + ".png");
        if (!grey.empty() && greyTexture2D->loadImage(grey)) {
            if (!spriteController->spriteRenderer) spriteController->spriteRenderer.emplace();
            spriteController->spriteRenderer->sprite = makeSprite(greyTexture2D);
        }
        const auto colour = Files::readAllBytes(data + "/Camera/Color/" + id + ".png");
        if (!colour.empty()) originalTexture2D->loadImage(colour);
        return;
    }
    const std::string base = "List/" + std::to_string(GlobalValues::currentCategory);
    const std::string model = std::to_string(GlobalValues::currentModel);
    SpriteRef grey = resources.loadSprite(base + "/Grey/" + model);
    if (!spriteController->spriteRenderer) spriteController->spriteRenderer.emplace();
    spriteController->spriteRenderer->sprite = grey;
    greyTexture2D = grey ? grey->texture : nullptr;
    originalTexture2D = resources.loadTexture(base + "/Color/" + model);
    // A missing resource opens as an empty picture rather than taking the game down.
    if (!greyTexture2D) {
        logLine("colouring: no grey picture " + base + "/Grey/" + model);
        greyTexture2D = makeLayer(1, 1);
    }
    if (!originalTexture2D) {
        logLine("colouring: no colour picture " + base + "/Color/" + model);
        originalTexture2D = makeLayer(1, 1);
    }
}

void GameManager::fitView(int w, int h) {
    View& view = engine().view();
    const float screenW = static_cast<float>(view.screenWidth());
    const float screenH = static_cast<float>(view.screenHeight());
    float extra = 0;
    if (w > kFitWidth)
        extra = (w - kFitWidth) * (screenH / screenW);
    else if (h <= kFitHeight)
        return;
    if (h > kFitHeight) extra += h - kFitHeight;
    view.orthographicSize += extra * 0.5f;
}

void GameManager::openTutorial() {
    if (!videoPlayer || !background) return;
    GameObject* panel = engine().instantiate(*videoPlayer, background);
    auto& tutorial = panel->addBehaviour<VideoTutorial>();
    if (GameObject* screen = panel->findDescendant("screen"); screen && screen->rawImage)
        tutorial.screen = &*screen->rawImage;
    // Templates carry no behaviours: the close control is wired to this copy's tutorial.
    if (GameObject* close = panel->findDescendant("closeTutorialPanel"); close && close->button)
        close->button->onClick = {[&tutorial] { tutorial.closeTutorialPanel(); }};
    tutorial.openingTutorialPanel();
}

void GameManager::loadColorTexture2D() {
    if (!Files::exists(fileName)) {
        texutreReading();
        return;
    }
    resumePanel->setActive(true);
    animationManager.panelOpenAnimation(*resumePanel);
    savedProgress_ = readSavedProgress();
    // What starting over throws away, as the gallery shows it; what cannot be resumed
    // shows the grey picture, which is what resuming it gives.
    if (resumeThumbnail && greyTexture2D)
        resumeThumbnail->sprite = makeSprite(savedProgress_ ? composeLayers(*savedProgress_, *greyTexture2D) : greyTexture2D);
}

// A progress file that is no image, or of another size than the picture, reads as absent:
// resuming it would misplace every cell. The decoder logs a broken image itself, so only a
// misfit is logged here.
TextureRef GameManager::readSavedProgress() const {
    const auto bytes = Files::readAllBytes(fileName);
    if (bytes.empty()) return nullptr;
    TextureRef saved = makeLayer(1, 1);
    if (!saved->loadImage(bytes)) return nullptr;
    if (saved->width() == colorTexture2D->width() && saved->height() == colorTexture2D->height()) return saved;
    logLine("colouring: progress file does not fit the picture: " + fileName);
    return nullptr;
}

// Both answers run the analysis once; a second press while the panel closes is ignored,
// or the palette and the labels would be built twice.
bool GameManager::analysed() const {
    const GameObject* colourLayer = spriteController->child(0);
    return colourLayer && colourLayer->spriteRenderer && colourLayer->spriteRenderer->sprite;
}

void GameManager::yes() {
    if (analysed()) return;
    engine().startRoutine(gameObject(), TimeoutEndTurnButton());
    playClick();
    IsUserColorTheTexture = true;
    if (savedProgress_) {
        isColorTexture2DExist = true;
        colorTexture2D = savedProgress_;
        colouringOrder = ColouringOrder::read(ColouringOrder::pathFor(fileName), *savedProgress_, *originalTexture2D);
    }
    panelCloseAnimation(*resumePanel);
    texutreReading();
}

void GameManager::no() {
    if (analysed()) return;
    playClick();
    Files::deleteFile(fileName);
    Files::deleteFile(ColouringOrder::pathFor(fileName));
    std::string thumbnail = fileName;
    thumbnail.erase(thumbnail.size() - 5, 1); // ".../7c.png" -> ".../7.png"
    Files::deleteFile(thumbnail);
    panelCloseAnimation(*resumePanel);
    texutreReading();
}

void GameManager::texutreReading() {
    Texture& original = *originalTexture2D;
    Texture& colour = *colorTexture2D;
    Texture& highlight = *highlightedTexture2D;
    const int w = original.width();
    const int h = original.height();
    showLayer(spriteController->child(0), colorTexture2D);
    if (colour.width() != w || colour.height() != h || highlight.width() != w || highlight.height() != h) {
        logLine("colouring: the layers do not fit the picture");
        return;
    }

    // Straight on the texel bytes: the layers match the picture's size (a progress file of
    // another size was refused), and the highlight layer starts all transparent.
    const TenthKeys& keys = tenthKeys();
    const int oc = original.channels(), cc = colour.channels();
    const std::uint8_t* originalBytes = original.bytes().data();
    std::uint8_t* colourBytes = colour.mutableBytes().data();
    std::fill(highlight.mutableBytes().begin(), highlight.mutableBytes().end(), std::uint8_t{0});
    std::unordered_map<std::uint32_t, int> numbers;
    std::vector<std::string> fields;
    // Neighbouring cells mostly share their colour.
    std::uint32_t lastKey = 0;
    int lastNumber = -1;

    int labelsMade = 0;
    int cellsBefore = 0;
    std::string text;
    GameObject* label = nullptr;
    for (int y = 0; y < h; ++y) {
        if (cellsBefore / kCellsPerLabel == labelsMade) {
            if (label) label->text->text = std::move(text);
            label = engine().instantiate(*textPrefab, canvas);
            label->name = "Font";
            label->setPosition({-(w * 0.5f), (y - h * 0.5f) + kLabelBaseline, 0});
            // Six characters a cell at most, and a line end a row.
            text.clear();
            text.reserve(static_cast<std::size_t>(std::min(h - y, kCellsPerLabel / std::max(w, 1) + 2)) * (w * 6 + 1));
            ++labelsMade;
        }
        for (int x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * w + x;
            const std::uint8_t* o = originalBytes + at * oc;
            std::uint8_t* p = colourBytes + at * cc;
            if (keys.blank(o, oc)) {
                text += kBlankField;
                if (!isColorTexture2DExist) setTexel(p, cc, 255);
                continue;
            }
            const std::uint32_t oR = keys.key(o, oc);
            bool coloured = false;
            if (isColorTexture2DExist)
                coloured = keys.key(p, cc) == oR;
            else
                setTexel(p, cc, 0);

            if (oR != lastKey || lastNumber < 0) {
                auto [it, added] = numbers.try_emplace(oR, 0);
                if (added) {
                    it->second = colourNumber(TenthKeys::colour(oR));
                    fields.resize(std::max<std::size_t>(fields.size(), it->second + 1));
                    fields[it->second] = numberField(it->second);
                }
                lastKey = oR, lastNumber = it->second;
            }
            const int n = lastNumber;
            ++totalPixels;
            ++colorCountList[n];
            if (coloured) {
                ++totalColorPixels;
                text += kBlankField;
            } else {
                mapping[n].push_back(y * w + x);
                text += fields[n];
            }
        }
        cellsBefore = y * w + w - 1;
        text += "\n";
    }
    if (label) label->text->text = std::move(text);

    highlight.apply();
    if (!isColorTexture2DExist) colour.apply();

    isTextureComplete = true;
    for (int i = 0; i < static_cast<int>(mapping.size()); ++i) {
        if (mapping[i].empty()) {
            showCheck(*colorButtonList->child(i));
        } else if (isTextureComplete) {
            progressBar->setActive(true);
            currentColorButton = colorButtonList->child(i);
            selectcurrentColorNumbers();
            isTextureComplete = false;
        }
    }
    // A picture without cells is one whose files could not be read (logged when loading):
    // it is not a finished picture, so no confetti and no completion event.
    if (isTextureComplete && totalPixels > 0) done(false);
    // A picture without cells has nothing left to colour.
    if (completeProgress)
        completeProgress->setFillAmount(totalPixels > 0 ? static_cast<float>(totalColorPixels) / totalPixels : 1.0f);
}

int GameManager::colourNumber(Colour rounded) {
    if (const auto it = colorTrack.find(rounded); it != colorTrack.end()) return it->second;
    const int n = static_cast<int>(mapping.size());
    colorTrack.emplace(rounded, n);
    mapping.emplace_back();
    colorCountList.push_back(0);

    GameObject* button = engine().instantiate(*colorButtonPrefab, colorButtonList);
    button->name = "colorSelection " + std::to_string(n);
    button->image->colour = rounded;
    button->button->addListener([this] { colorSelection(); });
    Text& number = *button->child(0)->text;
    number.text = std::to_string(n);
    number.colour = fontColorCalculation(rounded);
    return n;
}

Colour GameManager::fontColorCalculation(Colour colour) {
    const float luminance = (colour.g * 587 + colour.r * 299 + colour.b * 114) / 1000;
    return luminance > 0.5f ? Colour::black() : Colour::white();
}

void GameManager::gridMapping() {
    if (!grid) return;
    grid->localScale = {textureSize.x, textureSize.y, grid->localScale.z};
    if (grid->spriteRenderer) grid->spriteRenderer->tiling = textureSize;
}

} // namespace tessera
