// The up-front check of an assets folder a host is given: it reads the picture table as
// the engine does, so whatever stands in the table's place (a FIFO, an endless device, a
// socket, a folder, a file over the limit) is refused at once, with the reason.
#include "engine/core/files.h"
#include "engine/platform/asset_folder.h"
#include "tests/support/not_files.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

namespace stage::testing {
namespace {

namespace fs = std::filesystem;

class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("fourteen-days-folder-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A folder of its own for each case, holding `page.png` and what `make` puts there.
    fs::path folder(const std::string& name) {
        const fs::path at = root / name;
        fs::create_directories(at);
        std::ofstream(at / "page.png") << "not looked into";
        return at;
    }
    static void table(const fs::path& at, const std::string& text) {
        std::ofstream(at / "atlas.txt") << text;
    }

    // The check, given a time far above what it takes. A check that hangs on a FIFO is let
    // go by a writer that opens the FIFO and closes it again.
    static std::string checkWithin(const fs::path& at) {
        auto check = std::async(std::launch::async, [at] { return assetFolderFault(at.string()); });
        if (check.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            ADD_FAILURE() << "the check hangs";
            const int writer = ::open((at / "atlas.txt").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        return check.get();
    }

    fs::path root;
};

TEST_F(AssetFolderTest, ATableThatIsNoFileIsRefusedAtOnce) {
    for (const NotAFileCase& c : kNotFiles) {
        SCOPED_TRACE(c.name);
        const fs::path at = folder(c.name);
        ASSERT_TRUE(placeNotAFile((at / "atlas.txt").string(), c.kind));
        EXPECT_EQ(checkWithin(at), "its picture table (atlas.txt) is not a file");
    }
}

TEST_F(AssetFolderTest, SaysWhatKeepsAFolderFromBeingTheGamesAssets) {
    const fs::path file = root / "file.txt";
    std::ofstream(file) << "page page.png rgba\n";
    const fs::path empty = root / "empty";
    fs::create_directories(empty);
    const fs::path sound = folder("sound"), pageless = folder("pageless"),
                   fifoPage = folder("fifo page"), huge = folder("huge"),
                   atLimit = folder("at limit");
    table(sound, "page page.png rgba\n");
    table(pageless, "page page.png rgba\npage gone.png rgb565\npage lost.png rgba\n");
    table(fifoPage, "page fifo.png rgba\n");
    ASSERT_TRUE(placeNotAFile((fifoPage / "fifo.png").string(), NotAFile::Fifo));
    // Sparse: a table one byte over the engine's limit, and one at it.
    for (auto [at, size] : {std::pair{huge, Files::kFileLimit + 1}, {atLimit, Files::kFileLimit}}) {
        std::ofstream(at / "atlas.txt").close();
        fs::resize_file(at / "atlas.txt", size);
    }
    const struct {
        fs::path folder;
        const char* fault;
    } cases[] = {
        {sound, ""},
        {atLimit, ""},
        {root / "no such folder", "no such folder"},
        {file, "not a folder"},
        {empty, "no picture table (atlas.txt)"},
        {huge, "its picture table (atlas.txt) is larger than the file limit (64 MB)"},
        {pageless, "the pages atlas.txt names are missing: gone.png, lost.png"},
        {fifoPage, "the pages atlas.txt names are missing: fifo.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.filename().string());
        EXPECT_EQ(checkWithin(c.folder), c.fault);
    }
}

} // namespace
} // namespace stage::testing
