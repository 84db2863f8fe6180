#pragma once
#include <cstdint>

#include "Object.h"

/// A label that takes its text from the wording table when it is created.
class featureImageWording : public cw::ComponentOf<featureImageWording> {
  public:
    featureImageWording() = default;
    explicit featureImageWording(int32_t wordingIndex) : index(wordingIndex) {}

    int32_t index = 0;

    /// Sets the text of its own object to `getWording(index)`.
    void onCreate() override;
};
