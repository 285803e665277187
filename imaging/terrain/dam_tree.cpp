// The two triangle trees of a tile: their records, node stacks and the
// buffers of their loading stages.
#include <cstdlib>
#include <cstring>

#include "imaging/terrain/dam_records.h"

namespace dam {

void DamNode_DamNode(DamNode *node)
{
  node->gridStep = 8;
  node->apexNormal = node->v0Normal = node->v1Normal = 0;
}

// Clears the pointers without freeing them, so a tree that holds buffers must go through
// DamTree_ReleaseDamTree first.
void DamTree_InitDamTree(DamTree *tree)
{
  tree->depth = 0;
  tree->nodes[1].path = 1;
  tree->treeData = nullptr;
  tree->ownsTreeData = 1;
  tree->treeDataSize = 0;
  for (int32_t s = 0; s < kMaxStages; s++) {
    tree->stageData[s] = nullptr;
    tree->stageSize[s] = 0;
  }
  tree->levelCount = 0;
  tree->blockCount = 0;
  tree->firstBlock = 0;
}

// The memory is taken as raw: everything is zeroed, then the fields whose neutral value is not 0
// are set. Child offsets and blocks start at -1 because 0 would be a usable number.
void DamTree_DamTree(DamTree *tree, DamTile *tile, int32_t zeroCorner)
{
  std::memset(tree, 0, sizeof *tree);
  for (DamNode &node : tree->nodes) {
    DamNode_DamNode(&node);
    node.tree = tree;
    node.child0Offset = node.child1Offset = -1;
    node.child0Block = node.child1Block = -1;
  }
  DamTree_InitDamTree(tree);
  tree->tile = tile;
  tree->zeroCorner = zeroCorner;
}

// Makes the stage buffer exactly size bytes. A buffer of that size is kept with its content;
// otherwise the old one is freed first and its bytes are lost, even if the new allocation fails.
int32_t DamTree_ReserveStageData(DamTree *tree, int32_t stage, int32_t size)
{
  if (stage < 0 || stage >= kMaxStages || size < 0) return 0;
  if (tree->stageData[stage] != nullptr && tree->stageSize[stage] == size) return 1;
  std::free(tree->stageData[stage]);
  // malloc(0) may return null, so one byte is asked for and null keeps meaning failure.
  tree->stageData[stage] = (uint8_t *)std::malloc(size > 0 ? (size_t)size : 1);
  tree->stageSize[stage] = tree->stageData[stage] != nullptr ? size : 0;
  return tree->stageData[stage] != nullptr;
}

void DamTree_ReleaseStage(DamTree *tree, int32_t stage)
{
  if (stage < 0 || stage >= kMaxStages) return;
  std::free(tree->stageData[stage]);
  tree->stageData[stage] = nullptr;
  tree->stageSize[stage] = 0;
}

// Tree data that the tree does not own is only forgotten, not freed. Pointers are nulled, so a
// second call does no harm.
void DamTree_ReleaseDamTree(DamTree *tree)
{
  if (tree->treeData != nullptr && tree->ownsTreeData) std::free(tree->treeData);
  tree->treeData = nullptr;
  tree->treeDataSize = 0;
  for (int32_t s = 0; s < kMaxStages; s++) DamTree_ReleaseStage(tree, s);
}

void DamTree_Destructor(DamTree *tree) { DamTree_ReleaseDamTree(tree); }

}  // namespace dam
