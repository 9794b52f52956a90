#include "game/merge/MergeNoMoreCoins.h"

#include <string>

#include "engine/log.h"
#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(MergeNoMoreCoins)

void MergeNoMoreCoins::ShowNoMoreCoins(int lv, const mpz_class& quickBuyCost) {
  engine::log::Info("MergeNoMoreCoins: level " + std::to_string(lv) + " costs " + quickBuyCost.get_str() +
                    ", more than the coins");
}

}  // namespace game
