// The cross-promotion button.
#include "services/xyx/MenuItemAD.h"

#include "core/Log.h"
#include "core/MD5.h"
#include "platform/engine/actions/ActionsInterval.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/formats/Texture2D.h"
#include "platform/engine/formats/TextureCache.h"
#include "platform/engine/network/Downloader.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "services/xyx/PlaqueLayer.h"
#include "services/xyx/XYXConfig.h"
#include "services/xyx/XYXManager.h"

#include <algorithm>

using namespace engine;

// Runs a button through a list of entries, one step per tap. Entering the scene picks the first
// entry, and loadXYXItem turns its two picture texts into local files, either at once or through
// download tasks that end in onDownloaded. The button is visible once the count of pending
// downloads is back at zero. A tap uses the current entry first, then advances the index and loads
// the next one through the same path. The list must outlive the button, which holds bare pointers
// into it.
int MenuItemAD::s_index = 0;
// Set again by each loadXYXItem, raised per download started and lowered per download accepted;
// zero means the entry can be shown.
int MenuItemAD::s_pendingDownloads = 0;

MenuItemAD* MenuItemAD::create(kelvo::XYXConfig* config) {
    return initOrNull(new MenuItemAD(), [&](MenuItemAD* m) { return m->init(config); });
}

MenuItemAD::MenuItemAD()
    : _downloader(std::make_unique<Downloader>()), _cachePath(FileUtils::getInstance()->getWritablePath() + "ad/") {}

MenuItemAD::~MenuItemAD() = default;

bool MenuItemAD::init(kelvo::XYXConfig* config) {
    if (!config || !config->isLoaded() || config->getItems().empty()) return false;
    _config = config;
    s_index = 0;
    // The sprites start without a texture because the icon is known only after onEnter;
    // loadIconFile fills them later.
    return initWithNormalSprite(Sprite::create(), Sprite::create(), Sprite::create(),
                                [this](Ref* sender) { menuItemClick(sender); });
}

void MenuItemAD::onEnter() {
    MenuItemSprite::onEnter();
    // The callbacks must be in place before loadXYXItem below creates the first task.
    _downloader->onFileTaskSuccess = [this](const DownloadTask& task) { onDownloaded(task); };
    // A failed download leaves the entry hidden; only the kind of picture is logged.
    _downloader->onTaskError = [](const DownloadTask& task, int code, int internal, const std::string&) {
        kelvo::log("XYX download failed: %s (%d, %d)", task.identifier.c_str(), code, internal);
    };
    _item = _config->getItems().front().get();
    loadXYXItem(_item);
}

void MenuItemAD::selected() {
    MenuItemSprite::selected();
    scaleButtonTo(0.9f);
}

void MenuItemAD::unselected() {
    MenuItemSprite::unselected();
    scaleButtonTo(1);
}

bool MenuItemAD::isNetUrl(const std::string& text) {
    // A text shorter than seven characters, even an empty one, simply compares unequal; nothing is
    // thrown.
    return text.compare(0, 7, "http://") == 0;
}

std::string MenuItemAD::extractName(const std::string& text) {
    size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// An address ending in "/", "/." or "/.." would name the cache folder or its parent.
std::string MenuItemAD::cacheFileName(const std::string& url) {
    std::string name = extractName(url);
    if (name.empty() || name == "." || name == "..") name = "xyx_" + kelvo::MD5String(url.c_str());
    return name;
}

void MenuItemAD::loadXYXItem(kelvo::XYXItem* item) {
    s_pendingDownloads = 0;
    // Forgetting the old tasks is what makes onDownloaded ignore them; they are not cancelled
    // here.
    _downloads.clear();
    if (!item) return;
    // Settles one picture text: a plain file name or a cached file is loaded now, otherwise a
    // download is queued. The identifier travels with the task and later tells onDownloaded which
    // loader to use.
    auto place = [this](const std::string& text, const char* identifier, void (MenuItemAD::*load)(const std::string&)) {
        if (!isNetUrl(text)) {
            (this->*load)(text);
            return;
        }
        const std::string local = _cachePath + cacheFileName(text);
        if (FileUtils::getInstance()->isFileExist(local)) {
            (this->*load)(local);
            return;
        }
        _downloads.push_back(_downloader->createDownloadFileTask(text, local, identifier));
        ++s_pendingDownloads;
    };
    place(item->icon, "icon", &MenuItemAD::loadIconFile);
    place(item->image, "image", &MenuItemAD::loadImageFile);
    // With the icon cached and the image still to fetch, the count is 1 and the button stays
    // hidden, so an entry appears only when both of its files are there.
    if (s_pendingDownloads > 0)
        hide();
    else
        show();
}

void MenuItemAD::onDownloaded(const DownloadTask& task) {
    // Tasks are matched by address, not by identifier, since "icon" and "image" repeat for every
    // entry. The list shares ownership of its tasks, so a late task cannot have the address of a
    // current one.
    auto current = std::find_if(_downloads.begin(), _downloads.end(),
                                [&](const std::shared_ptr<const DownloadTask>& t) { return t.get() == &task; });
    if (current == _downloads.end()) return;
    _downloads.erase(current);
    if (task.identifier == "icon")
        loadIconFile(task.storagePath);
    else if (task.identifier == "image")
        loadImageFile(task.storagePath);
    if (--s_pendingDownloads <= 0) show();
}

void MenuItemAD::loadIconFile(const std::string& path) {
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    if (!texture) return;
    // The sprites were made empty, so the texture alone is not enough: the visible rectangle has
    // to be set to the full picture too.
    const Rect full(Vec2(0, 0), texture->getContentSize());
    for (Node* image : {_normalImage, _selectedImage, _disabledImage}) {
        if (auto* sprite = dynamic_cast<Sprite*>(image)) {
            sprite->setTexture(texture);
            sprite->setTextureRect(full);
        }
    }
    setContentSize(texture->getContentSize());
}

void MenuItemAD::loadImageFile(const std::string& path) {
    _imagePath = path;
}

void MenuItemAD::show() {
    for (Node* image : {_normalImage, _selectedImage, _disabledImage})
        if (image) image->setVisible(true);
}

void MenuItemAD::hide() {
    for (Node* image : {_normalImage, _selectedImage, _disabledImage})
        if (image) image->setVisible(false);
}

void MenuItemAD::scaleButtonTo(float scale) {
    // A quick release would otherwise leave the press and release scalings running together; the
    // tag stops just this action and spares others on the button.
    stopActionByTag(SCALE_ACTION_TAG);
    Action* action = ScaleTo::create(0.1f, scale);
    action->setTag(SCALE_ACTION_TAG);
    runAction(action);
}

void MenuItemAD::clickMenuItem() {
    // An empty path means the entry has no picture file ready, and the tap then falls back to the
    // link.
    if (!_imagePath.empty()) {
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            if (PlaqueLayer* plaque = PlaqueLayer::create()) {
                plaque->setImage(_imagePath);
                plaque->setUrl(_item ? _item->linkUrl : "");
                scene->addChild(plaque, 1);
            }
        }
    } else if (_item && !_item->linkUrl.empty()) {
        kelvo::XYXManager::openLink(_item->linkUrl);
    }
    // Cleared before moving on, so the next entry cannot open this one's picture while its own is
    // still downloading.
    _imagePath.clear();
    const auto& items = _config->getItems();
    ++s_index;
    // The index keeps growing and is wrapped here: with 3 entries, index 3 gives entry 0 and index
    // 4 gives entry 1. The division needs a non-empty list, which init has checked.
    _item = items[static_cast<size_t>(s_index) % items.size()].get();
    loadXYXItem(_item);
}

void MenuItemAD::menuItemClick(Ref*) {
    clickMenuItem();
}
