// Paints the game's art into the file the program reads at start:
//   squish_artpack FILE
// The build runs it after every change to the game's code, so the file beside the program is
// current.
#include <cstdio>
#include <filesystem>

#include "content/ArtFile.h"
#include "core/Files.h"

int main(int argc, char** argv) {
    using namespace sq;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    FileResult written = Files::WriteAtomic(argv[1], EncodeArt(BuildGameArt(), ArtCodeVersion()));
    // Readable by whoever runs the program, as the program itself is.
    namespace fs = std::filesystem;
    std::error_code ec;
    if (written.ok)
        fs::permissions(argv[1],
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read,
                        ec);
    if (!written.ok || ec) {
        std::fprintf(stderr, "%s: %s\n", argv[0],
                     (written.ok ? ec.message() : written.error).c_str());
        return 1;
    }
    return 0;
}
