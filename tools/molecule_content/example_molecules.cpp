// The example models of the folder "三维例子": each molecule is assembled
// from a methane, a flat carbon or a benzene ring by replacing hydrogens.

#include <algorithm>
#include <cmath>
#include <functional>

#include "molecule_assembler.h"

namespace molecule_content {
namespace {

using Recipe = std::function<void(MoleculeAssembler&)>;

struct Example {
  const char* file_name;
  Recipe build;
};

const Example kExamples[] = {
    {"甲烷", [](MoleculeAssembler& m) { m.start_methane(); }},
    {"乙烷", [](MoleculeAssembler& m) {
       m.start_methane();
       m.methyl(0, 0);
     }},
    {"丙烷", [](MoleculeAssembler& m) {
       m.start_methane();
       const int c2 = m.methyl(0, 0);
       m.methyl(c2, 1);
     }},
    {"正丁烷", [](MoleculeAssembler& m) {
       m.start_methane();
       const int c2 = m.methyl(0, 0);
       const int c3 = m.methyl(c2, 1);
       m.methyl(c3, 1);  // anti to C1: the zig-zag chain
     }},
    {"乙烯", [](MoleculeAssembler& m) {
       m.start_trigonal_carbon();
       m.vinyl(0, 0);
     }},
    {"丙烯", [](MoleculeAssembler& m) {
       m.start_trigonal_carbon();
       const int c2 = m.vinyl(0, 0);
       m.methyl(c2, 1);
     }},
    {"甲醇", [](MoleculeAssembler& m) {
       m.start_methane();
       m.hydroxyl(0, 0);
     }},
    {"乙醇", [](MoleculeAssembler& m) {
       m.start_methane();
       const int c2 = m.methyl(0, 0);
       m.hydroxyl(c2, 1);
     }},
    {"甲醛", [](MoleculeAssembler& m) {
       m.start_trigonal_carbon();
       m.replace_hydrogen(0, 0, 'O', 2, 12.2);
     }},
    {"乙醛", [](MoleculeAssembler& m) {
       m.start_methane();
       m.aldehyde(0, 0);
     }},
    {"甲酸", [](MoleculeAssembler& m) {
       m.start_trigonal_carbon();
       m.replace_hydrogen(0, 0, 'O', 2, 12.2);
       m.hydroxyl(0, 1, 0);  // the hydrogen syn to the C=O oxygen
     }},
    {"乙酸", [](MoleculeAssembler& m) {
       m.start_methane();
       m.carboxyl(0, 0);
     }},
    {"苯", [](MoleculeAssembler& m) { m.start_benzene(); }},
    {"甲苯", [](MoleculeAssembler& m) {
       m.start_benzene();
       m.methyl(0, 1);
     }},
    {"苯酚", [](MoleculeAssembler& m) {
       m.start_benzene();
       m.hydroxyl(0, 1);
     }},
    {"苯甲醛", [](MoleculeAssembler& m) {
       m.start_benzene();
       m.aldehyde(0, 1);
     }},
    {"苯甲酸", [](MoleculeAssembler& m) {
       m.start_benzene();
       m.carboxyl(0, 1);
     }},
};

// The zoom (a step of 0.05 from 0.5 to 1) that keeps a molecule reaching
// `extent` units from its centre within some 30 units of the view centre.
float fitting_scale(double extent) {
  constexpr double kRoom = 30;
  if (extent <= kRoom) return 1;
  const double steps = std::floor(kRoom / extent * 20);
  return static_cast<float>(std::max(10.0, steps) / 20);
}

}  // namespace

std::vector<ExampleEntry> example_entries() {
  std::vector<ExampleEntry> entries;
  for (const Example& e : kExamples) {
    auto model = std::make_unique<molecule::Model>();
    MoleculeAssembler assembler(*model);
    e.build(assembler);
    assembler.centre_at_origin();
    model->modification_counter = 0;
    // A slight turn shows the molecule's depth when the file is opened, and
    // a larger molecule is shown smaller so that it fits the view.
    model->view.view_angle_x = 20;
    model->view.view_angle_y = 20;
    const float scale = fitting_scale(assembler.extent());
    model->view.scale_x = model->view.scale_y = model->view.scale_z = scale;
    entries.push_back({e.file_name, std::move(model)});
  }
  return entries;
}

}  // namespace molecule_content
