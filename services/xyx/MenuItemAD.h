// MenuItemAD: the cross-promotion button. It shows the icon of one entry of a loaded list
// (kelvo::XYXConfig); a tap shows the entry's full-screen picture in a PlaqueLayer (or, for
// an entry without one, opens its link in the in-app browser) and moves on to the next
// entry. Icons and pictures given as "http://" addresses are downloaded once into the
// engine's writable path + "ad/" and taken from there afterwards; while an entry's
// downloads are pending its pictures are hidden.
//
//   if (kelvo::XYXConfig* config = kelvo::XYXManager::getInstance()->getConfig(); config->isLoaded())
//       if (MenuItemAD* button = MenuItemAD::create(config)) menu->addChild(button);
//
// The entry index and the pending-download count are shared by every button (class-wide).
// Main thread.
#pragma once

#include "platform/engine/ui/Menu.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Downloader;
struct DownloadTask;
} // namespace engine

namespace kelvo {
class XYXConfig;
struct XYXItem;
} // namespace kelvo

class MenuItemAD : public engine::MenuItemSprite {
public:
    // Null for a null, unloaded or empty list.
    static MenuItemAD* create(kelvo::XYXConfig* config);
    ~MenuItemAD() override;

    // Keeps the list, starts again at entry 0 (for every button), and takes three empty
    // pictures and the tap callback. False for a null, unloaded or empty list.
    virtual bool init(kelvo::XYXConfig* config);

    // Shows the first entry again.
    void onEnter() override;
    void selected() override;
    void unselected() override;

    // Makes `item` current: its icon shown (from the cache or downloaded), its picture's
    // local file kept for the next tap.
    void loadXYXItem(kelvo::XYXItem* item);
    // The three pictures take the picture's texture, the button its size; nothing changes
    // when it cannot be loaded.
    void loadIconFile(const std::string& path);
    void loadImageFile(const std::string& path);
    void show();
    void hide();
    // Only "http://" addresses are web addresses.
    static bool isNetUrl(const std::string& text);
    // The part after the last "/" (the whole text without one).
    static std::string extractName(const std::string& text);
    // The cache file's name for a web address: extractName, or, when that would be empty,
    // "." or "..", a name made from the address's digest. It never leaves the folder.
    static std::string cacheFileName(const std::string& url);
    void scaleButtonTo(float scale);
    void clickMenuItem();
    void menuItemClick(engine::Ref* sender);

    kelvo::XYXItem* getCurrentItem() const { return _item; }
    const std::string& getImagePath() const { return _imagePath; }
    const std::string& getCachePath() const { return _cachePath; }
    static int getCurrentIndex() { return s_index; }
    static int getPendingDownloads() { return s_pendingDownloads; }

    const char* kind() const override { return "MenuItemAD"; }

    static constexpr int SCALE_ACTION_TAG = 900;

protected:
    MenuItemAD();

private:
    // Main thread: a download of the current entry has arrived.
    void onDownloaded(const engine::DownloadTask& task);

    kelvo::XYXConfig* _config = nullptr; // not owned
    kelvo::XYXItem* _item = nullptr;     // not owned
    std::unique_ptr<engine::Downloader> _downloader;
    std::string _cachePath;
    std::string _imagePath;
    // The current entry's downloads: one that arrives after the button moved on is ignored.
    std::vector<std::shared_ptr<const engine::DownloadTask>> _downloads;

    static int s_index;
    static int s_pendingDownloads;
};
