#include <emscripten.h>

#include "Files.h"

// The per-user folder is IndexedDB storage mounted by the page before the program starts; a write
// lasts across reloads once copied there.
namespace cw::Files {

void keepWrites() {
    EM_ASM({
        if (Module.cwSyncing) {
            Module.cwSyncAgain = true;
            return;
        }
        const sync = () => {
            Module.cwSyncing = true;
            FS.syncfs(false, (err) => {
                Module.cwSyncing = false;
                if (err) console.warn("Saving to browser storage failed: " + err);
                if (Module.cwSyncAgain) {
                    Module.cwSyncAgain = false;
                    sync();
                } else if (Module.onStorageSynced) {
                    Module.onStorageSynced();
                }
            });
        };
        sync();
    });
}

}  // namespace cw::Files
