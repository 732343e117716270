/*
 * Makes the results calculator on first request, over the grid and its reference plane.
 */
#include "CBOGrid.h"
#include "CBOResultsCalculator.h"

CBOResultsCalculator* CBOGrid::GetResultsCalculator()
{
    if (!m_resultsCalculator)
        m_resultsCalculator = std::make_unique<CBOResultsCalculator>(this, &m_referencePlane);
    return m_resultsCalculator.get();
}
