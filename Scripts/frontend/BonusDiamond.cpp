/*
 * Opening and closing just switch the component's own object on and off.
 */
#include "BonusDiamond.h"

void BonusDiamond::Open() {
    gameObject()->setActive(true);
}
void BonusDiamond::Close() {
    gameObject()->setActive(false);
}
