#pragma once
// The colouring screen ("Main"): opening a picture and analysing its colours, the palette,
// painting, completion, the hint and the paint bucket, reset and leaving.
#include "colouring/camera_handler.h"
#include "colouring/colouring_order.h"
#include "colouring/stroke_history.h"
#include "base/colour.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "base/texture.h"
#include "presentation/animation_manager.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessera {

class GameManager : public Behaviour {
public:
    static constexpr const char* kWritePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    // --- scene references (set by the layout of "Main")
    GameObject* canvas = nullptr;               // parent of the number labels
    const GameObject* textPrefab = nullptr;     // one number label
    const GameObject* colorButtonPrefab = nullptr; // image + button, child 0 the number text
    GameObject* colorButtonList = nullptr;      // child i is the button of colour i
    GameObject* grid = nullptr;
    GameObject* spriteController = nullptr;     // grey layer; child 0 colour layer, child 1 highlight layer
    GameObject* resumePanel = nullptr;
    Image* resumeThumbnail = nullptr;           // in the resume question: what starting over throws away
    Text* hintText = nullptr;
    Text* paintbucketText = nullptr;
    // The objects that carry hintText and paintbucketText: the award flights start at
    // their positions and punch the element two levels above them.
    GameObject* hintTextObject = nullptr;
    GameObject* paintbucketTextObject = nullptr;
    GameObject* brush = nullptr;
    const GameObject* videoPlayer = nullptr;    // tutorial panel template
    GameObject* background = nullptr;
    GameObject* progressBar = nullptr;          // child 0: filled image
    Image* completeProgress = nullptr;
    const GameObject* achievementTextPrefab = nullptr;
    GameObject* confeti = nullptr;
    GameObject* ScrollerBar = nullptr;
    GameObject* OffAdPosition = nullptr;
    GameObject* topIcons = nullptr;
    GameObject* middleIcons = nullptr;
    GameObject* bottomIcons = nullptr;
    GameObject* rewardObject = nullptr;
    Text* alertMessage = nullptr;
    GameObject* alertMessageObject = nullptr;   // carries alertMessage: shown while an alert shows
    Button* endTurnButton = nullptr;
    GameObject* undoButton = nullptr;           // shown while there is a stroke to take back
    GameObject* redoButton = nullptr;           // shown while there is one to put back

    // --- picture state
    int currentIndex = 0;
    float currentColorCounter = 0;
    Colour currentColor{0, 0, 0, 0};
    GameObject* currentColorButton = nullptr;
    std::vector<int>* currentList = nullptr;    // the selected colour's entry of mapping
    TextureRef originalTexture2D;
    TextureRef greyTexture2D;
    TextureRef colorTexture2D;
    TextureRef highlightedTexture2D;
    std::unordered_map<Colour, int, ColourHash> colorTrack;
    std::vector<std::vector<int>> mapping;
    std::vector<int> colorCountList;
    int totalPixels = 0;
    int totalColorPixels = 0;
    Vec2 textureSize;
    Vec2 offset;
    float time = 0;
    Vec3 initialMousePosition;
    std::string check = "\xEF\x80\x8C"; // U+F00C in the icon font
    Colour highlightColor{215 / 255.0f, 215 / 255.0f, 215 / 255.0f, 1};
    Vec3 initialPosition;
    float initialZoom = 0;
    bool isDone = false;
    bool isColorTexture2DExist = false;
    CameraHandler* cameraHandler = nullptr;
    std::string fileName;
    bool IsUserColorTheTexture = false;
    bool isTextureComplete = false;
    AnimationManager animationManager;
    bool canReset = true;
    int perviousHintIndex = -1;
    ColouringOrder colouringOrder; // every cell coloured so far, in order (for the timelapse)
    StrokeHistory strokes;         // this visit's strokes, for undo and redo

    // --- addresses (settings)
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
    std::string probeUrl;

    // --- lifecycle
    void awake() override;  // the set-up
    void start() override;  // counts the visit, sends the start event
    void update(float dt) override;
    void onQuit() override; // closing the game on a picture keeps its colouring, as leaving does

    // --- opening (loading and colour analysis)
    void initilization();
    void loadColorTexture2D();
    void yes();
    void no();
    void texutreReading();
    static Colour fontColorCalculation(Colour colour);
    void gridMapping();

    // --- palette
    void colorSelection();
    void selectcurrentColorNumbers();
    void unSlectPerviousColorNumbers();

    // --- painting
    void coloringDetection();
    void pixelColoring();
    bool saveTextureToFile(const Texture& texture, const std::string& folderName, const std::string& fileName);

    // --- undo and redo of strokes (not once the picture is finished)
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    // --- completion
    void isTextureCompletlyColor();
    void achievements();
    void onStartAchievement(GameObject& achievementText);
    void onCompleteAchievement(GameObject& achievementText);
    void done(bool status);

    // --- hint and paint bucket
    void hint(float time);
    void changeOrthographicSize(float value);
    void nowYoucanReset();
    void paintbucket();
    void Reward(int index, int amount);
    void AdHints(int hints);
    void AdPaintBucket(int bucket);

    // --- reset and leaving
    void resetButtonClick(float time);
    void resetWithAnimation(float time);
    void reset();
    TextureRef combineTwoTexture();
    void setIconsVisibility(bool isVisible);
    void back();
    void home();
    Routine TimeoutEndTurnButton();
    void showAlertMessage(const std::string& message);
    void hideAlertMessage();
    void privacyPolicy();
    void termofUse();
    bool CheckForInternet();
    std::string GetHtmlFromUri(const std::string& resource);
    void panelCloseAnimation(GameObject& panel);
    void setActiveFalse(GameObject& panel);

    // --- export
    void savetoGallery();
    void downloadToGallery();
    void share();
    void shareFB(const TextureRef& texture);

    // Shared by the hint and the view reset: slides the picture and tweens the view size
    // together, holding off further resets until the size tween ends.
    void animateViewTo(Vec3 picturePosition, float viewSize, float time);
    // Writes this visit's progress and thumbnail (when anything was coloured) or puts the
    // grey thumbnail back. False when a file could not be written: the player stays.
    bool saveVisit();

private:
    // --- helpers of the opening, the palette and painting
    void loadPictures();
    void fitView(int w, int h);
    void openTutorial();
    TextureRef readSavedProgress() const; // the progress file, if it is an image of the picture's size
    bool analysed() const;                // the colour analysis has run
    int colourNumber(Colour rounded);     // the number of a colour, new ones get a palette button
    void showCheck(GameObject& button) const;
    void showNumber(GameObject& button, int colour) const; // undoes showCheck
    void recordColoured(int cell);        // into the colouring order and the open stroke
    void reselect(int colour);
    void updateHistoryControls();         // the undo and redo keys and controls
    Image* progressFill() const;          // the filled image of progressBar
    void updateProgress();
    static std::string currentCategoryName(); // "" for an index outside the catalogue
    // The award label: made under `background` at a third of its size, then (with the
    // counter's holder punched) it rises 100 units from the counter and grows.
    GameObject* makeAwardLabel();
    void flyAwardLabel(GameObject* label, GameObject& counterObject);
    std::set<int> coloursFinished_; // this visit's finished colours, each awarded once

    TextureRef savedProgress_; // read when the resume question opens
};

} // namespace tessera
