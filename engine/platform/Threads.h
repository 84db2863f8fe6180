#pragma once

// What the platform offers for background work.
namespace cw::threads {

/// Whether work may run on threads of its own: false in a browser page without shared memory, where
/// background work runs on the main thread between frames instead.
bool available();

}  // namespace cw::threads
