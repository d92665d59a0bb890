/*
 * Keeps the ownership tree: a component enters its owner's list when built and leaves it when
 * destroyed.
 */
#include "platform/vcl/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  while (!components_.empty()) {
    TComponent* child = components_.back();
    // With its owner cleared, the child's destructor leaves this list alone, which pop_back has
    // already shortened.
    child->owner_ = nullptr;
    components_.pop_back();
    delete child;
  }
  if (owner_) std::erase(owner_->components_, this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const TComponent* c) { return c->Name() == name; });
  return it == components_.end() ? nullptr : *it;
}
