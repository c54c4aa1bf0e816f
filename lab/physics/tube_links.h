#pragma once
// Where the ends of tube segments go: into the port of an object, onto the
// end of another segment, or nowhere. Also the walk along a chain of joined
// segments that the gas paths use.

#include <string>
#include <string_view>

namespace lab {

class Lab;

// Rebuilds the end bindings of every segment from the current positions, in
// three passes: clear every end; bind ends to the ports of objects (the last
// object in table order that accepts an end keeps it; an end fitted into a
// Kipp valve snaps to the nozzle); join free ends that meet within 5 pixels
// (times the zoom), moving the joined segments onto each other. Each Kipp
// valve's tube-fitted flag ends as 1 when any segment is fitted into it, else 0.
void set_dg_link(Lab& lab);

// Where a chain walk started and where it ended. The gas-path builder fills
// the first three before a walk; find_dg_chain_end writes the last three.
struct ChainWalk {
  int first_index = 0;
  std::string first_name;
  int first_end = 0;
  int last_index = 0;     // the last segment the walk entered
  std::string last_name;  // the segment whose end finished the walk
  int last_end = 0;       // which end (1 or 2) of it
  // A walk that ends sealed leaves last_name and last_end as they were.
};

// The chain end of a walk.
inline constexpr std::string_view kChainOpen = "空";          // ends in a free end
inline constexpr std::string_view kChainSealed = "导管封闭";  // runs into a visited segment

// Walks the chain that leaves segment i through its end `end` (1 or 2);
// `name` is the name recorded at that end. Returns the name of the object at
// the far end, kChainOpen when the chain ends free (also where an end names
// a segment that no longer exists), or kChainSealed when it runs into a
// segment already visited. Marks every segment it enters as visited
// (their visited mark; the gas-path builder clears the marks) and updates `walk`.
std::string find_dg_chain_end(Lab& lab, ChainWalk& walk, int i, int end, std::string_view name);

}  // namespace lab
