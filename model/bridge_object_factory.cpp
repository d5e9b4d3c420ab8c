/*
 * Keeps the one bridge object factory in a function-local static, empty until
 * SetBridgeObjectFactory assigns it, reached through Factory() alone.
 */
#include "model/bridge_object_factory.h"

#include <utility>

namespace nesting {

namespace {

BridgeObjectFactory& Factory() {
    static BridgeObjectFactory factory;
    return factory;
}

}  // namespace

void SetBridgeObjectFactory(BridgeObjectFactory factory) { Factory() = std::move(factory); }

const BridgeObjectFactory& GetBridgeObjectFactory() { return Factory(); }

}  // namespace nesting
