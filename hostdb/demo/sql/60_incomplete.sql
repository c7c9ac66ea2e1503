-- A few movements of company 1 whose registers are incomplete, so that the
-- pack's check of what the maps left out (09-conferencia) has something to
-- show. Each is exactly a movement a map drops, so no map's figures change:
--   a slaughter lot whose cattle came from a farm without a postcode (the
--   lot has no municipality);
--   a reception of a product without SIF category, and one from a supplier
--   without a state;
--   an invoiced order to a client whose entity has no state;
--   a weighing of the product without SIF category.
-- Fixed ids from 970000001 up (beyond what the generator numbers, and
-- beyond the tests' fixtures) and one day of the period (the tenth, or the
-- last of a shorter period); nothing here draws on the seed.
CREATE FUNCTION demo.gen_incomplete(c demo.cfg)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    dia date := c.ref + least(9, c.days - 1);
    fornecedor numeric;
BEGIN
    -- Registers.
    INSERT INTO kovra_pec.propriedade_rural (id_propriedade_rural, nome, cep)
    VALUES (970000001, 'FAZENDA BOA ESPERANÇA (SEM CEP)', NULL);
    INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf, id_pais) VALUES
        (970000001, 'DISTRIBUIDORA SEM UF LTDA', 'CUIABÁ', NULL, 1058),
        (970000002, 'MERCADO SEM UF LTDA', 'VÁRZEA GRANDE', NULL, 1058);
    INSERT INTO kovra_fin.cliente (codigo_cliente, id_entidade, uf) VALUES (970000001, 970000002, 'MT');
    INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo, tipo_material, situacao)
    SELECT 970000001, 'TEMPERO PARA LINGUIÇA', m.codigo_familia, m.codigo_grupo, 'P', 'D'
      FROM kovra_mat.material m ORDER BY m.codigo_material LIMIT 1;
    INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
                                   id_categoria_sif, id_inspecao_federal, comestivel, data_criacao)
    SELECT 970000001, '6099', 'TEMPERO PARA LINGUIÇA (SEM CATEGORIA SIF)', 970000001, p.sequencial_linha,
           NULL, p.id_inspecao_federal, 1, c.ref
      FROM kovra_ven.produto p WHERE p.id_inspecao_federal IS NOT NULL ORDER BY p.sequencial_produto LIMIT 1;

    -- Slaughter: order, cattle receipt from the farm, lot, pens, weighings.
    INSERT INTO kovra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,
                                             id_entidade_acessor, data_ordem)
    SELECT 970000001, 1, 11, min(e.id_entidade), dia - 2 FROM kovra_ven.entidade e WHERE e.id_entidade < 970000000;
    INSERT INTO kovra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural,
                                            id_entidade_proprietario, quantidade, data_recebimento)
    SELECT 970000001, 970000001, 970000001, min(e.id_entidade), 12, dia - 1 FROM kovra_ven.entidade e WHERE e.id_entidade < 970000000;
    INSERT INTO kovra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia)
    VALUES (970000001, 970000001, dia, 99);
    INSERT INTO kovra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, numero_curral, quantidade,
                                             quantidade_morto, quantidade_emergencia)
    VALUES (970000001, 970000001, 9, 12, 0, 0);
    INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, sequencia,
                                           peso1, peso2, data_pesagem)
    SELECT 970000000 + n, 970000001,
           (SELECT min(k.id_classificacao_pesagem) FROM kovra_pec.classificacao_pesagem k),
           n, 130 + n, 128 + n, dia
      FROM generate_series(1, 12) n;

    -- Receiving: two closed purchases of a domestic supplier's kind.
    SELECT min(rp.id_entidade) INTO fornecedor
      FROM kovra_ven.recepcao_produto rp JOIN kovra_ven.entidade e ON e.id_entidade = rp.id_entidade
     WHERE e.uf <> 'EX';
    INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao,
                                            data_recepcao, data_encerramento) VALUES
        (970000001, 1, fornecedor, 'C', dia + time '10:15', dia + time '11:00'),
        (970000002, 1, 970000001, 'C', dia + time '14:30', dia + time '15:00');
    INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,
                                                 numero_caixa, peso)
    SELECT 970000001, 970000001, 970000001, 970000001, 250
    UNION ALL
    SELECT 970000002, 970000002, min(p.sequencial_produto), 970000002, 480
      FROM kovra_ven.produto p WHERE p.id_categoria_sif IS NOT NULL AND p.id_inspecao_federal IS NOT NULL;

    -- Sales: an invoiced order, without container, to the client without a state.
    INSERT INTO kovra_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                                  situacao, origem, data_faturamento)
    SELECT 970000001, 1, 970000001, min(k.sequencial_categoria_pedido), 'F', NULL, dia
      FROM kovra_ven.categoria_pedido k WHERE k.operacao IS DISTINCT FROM 'R';
    INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso)
    SELECT 970000001, 970000001, min(p.sequencial_produto), 500
      FROM kovra_ven.produto p WHERE p.id_categoria_sif IS NOT NULL AND p.id_inspecao_federal IS NOT NULL;

    -- Production: a weighing of the product without category on a line of
    -- company 1 that the application's login works with.
    INSERT INTO kovra_pcp.pesagem_produto (id_pesagem_produto, sequencial_produto, id_parametro_lote,
                                           id_linha_producao, data_movimento, data_estorno, peso)
    SELECT 970000001, 970000001, min(l.id_parametro_lote), 16, dia + time '09:40', NULL, 80
      FROM kovra_pcp.parametro_lote l WHERE l.codigo_empresa = 1;
END
$$;
