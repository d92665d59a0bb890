#pragma once
// A dice source that throws the faces a test queues, in order, and keeps
// the seeds it was given.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

#include "mainform/dice_source.h"

class ScriptedDice : public DiceSource {
 public:
  void Queue(std::initializer_list<int> faces) { faces_.insert(faces_.end(), faces); }
  bool Empty() const { return faces_.empty(); }
  const std::vector<uint32_t>& Seeds() const { return seeds_; }

  void Seed(uint32_t seed) override { seeds_.push_back(seed); }
  int Throw() override {
    if (faces_.empty()) {
      ADD_FAILURE() << "a die was thrown that the test did not queue";
      return 1;
    }
    const int face = faces_.front();
    faces_.pop_front();
    return face;
  }

 private:
  std::deque<int> faces_;
  std::vector<uint32_t> seeds_;
};
